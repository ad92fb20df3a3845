// The calculation book: one PDF holding the schedule as a table over as many
// pages as it needs, then further tables (the quantities), then the sheet of every footing on a
// page of its own (or the pages of its own, for a sheet longer than one), each page with a header
// line and "第 i 页 共 n 页" at its foot. The sheets are drawn on worker threads and written in
// their order by one PDF writer, so the fonts are embedded once.
#pragma once

#include "draw_sheet.h"
#include "sheet_text.h"

#include "calc/footing_design.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

struct BookSheet {
    FootingDesign design;
    SheetInputs in;
    QString header; // the line above the sheet (the footing's name and type)
    // Its pages as CheckBookSheet found them for this very design and these
    // inputs, when the feed knows them: not worked out again. Empty: worked out.
    std::vector<SheetPage> pages = {};
};

// A table of the book after the schedule, starting on a page of its own.
struct BookTableContents {
    QString title; // above the table on each of its pages
    QStringList header;
    std::vector<QStringList> rows;
};

// The sheets of a book made one at a time as the book reaches them, so that a long
// book never holds every footing at once: `next` is called `count` times, for the
// sheets in order, by one thread at a time; a DesignError it throws stops the
// book at that page with its message.
struct BookSheetFeed {
    std::size_t count = 0;
    std::function<BookSheet()> next;
    // The pages of each sheet (CheckBookSheet), known before the book is written
    // so that every page foot can give the book's page count; empty: one each.
    // A sheet drawn on another number of pages stops the book at it.
    std::vector<int> pages;
};

struct BookContents {
    QString title;         // of the document
    QString scheduleTitle; // above the table on each of its pages
    QStringList scheduleHeader;
    std::vector<QStringList> scheduleRows;
    std::vector<BookTableContents> tables; // after the schedule, before the sheets
    std::vector<BookSheet> sheets;         // or, when feed.next is set, the feed's
    BookSheetFeed feed;
};

struct BookSettings {
    int scaleDenom = 100; // drawings at 1:scaleDenom
    int threads = 1;      // drawing the sheets
};

// Told after each page of the book with its number and the page count.
using BookProgress = std::function<void(int page, int pages)>;

// Checks the sheet as the book would draw it, without fonts and without keeping
// it: throws the DesignError that would stop the book at this sheet. Returns
// the pages it takes in the book.
std::vector<SheetPage> CheckBookSheet(const BookSheet& sheet, const BookSettings& settings);

// Writes the book to `out` as its pages are made (a long book is not held in
// memory). With SOURCE_DATE_EPOCH set the same contents give the same bytes.
// Throws DesignError when a sheet cannot be drawn (naming its footing and page)
// or the device cannot be written; what reached `out` by then is no book.
void WriteSheetBook(QIODevice& out, const BookContents& book, const BookSettings& settings,
                    const BookProgress& pageWritten = {});
