// The footing schedule (基础表) of a run: one line per footing type with the
// names of its footings, sizes, bars, the largest pressure ratios, the largest
// ratio of every other check (punching, shear, …), settlement, the governing
// combinations and warnings;
// written as CSV and drawn as the first pages of the calculation book. With it
// the quantities of each type (one footing and all of them) and of the building:
// the CSV's last columns and totals row, the book's 材料汇总 and 钢筋表 pages.
#pragma once

#include "calc/footing_design.h"
#include "calc/quantity_totals.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class FootingSchedule {
  public:
    // A designed footing of type `type` (1, 2, … as FootingTypes numbered it;
    // types first seen in increasing order), with the ratios of its bearing
    // checks and its warnings.
    void Add(int type, const std::string& name, const FootingDesign& design);

    // A designed footing left out of the book (its page could not be drawn):
    // a row of its own after the types, with no type and `why` as its warning.
    void AddLeftOut(const std::string& name, const std::string& why);

    bool Empty() const { return lines_.empty() && leftOut_.empty(); }

    // Column titles and one row of texts per type, as the CSV and the book show
    // them; the steps of a type are separated by `stepSeparator`.
    static QStringList Header();
    std::vector<QStringList> Rows(const char* stepSeparator = "; ") const;

    // The quantities of every type and their total for the building.
    BuildingQuantities Quantities() const;
    // Columns of the quantities: count, one footing and all of the type, kg/m³.
    static QStringList QuantityHeader();
    // The quantity cells of a type (in Rows' order) and of the building's total.
    static QStringList QuantityCells(const TypeQuantities& type);
    static QStringList TotalCells(const BuildingQuantities& building);

    // The book's 材料汇总: a row per type, the total, the steel by diameter.
    static QStringList SummaryHeader();
    std::vector<QStringList> SummaryRows() const;
    // The book's 钢筋表: every mark of every type, one footing and all of it.
    static QStringList BarHeader();
    std::vector<QStringList> BarRows() const;

  private:
    struct Line {
        std::string type;
        std::vector<std::string> names;
        std::string edition, material, plan, height, barsX, barsY;
        std::vector<std::string> steps;    // Bx×By×h of each, from the base up
        double pf = 0, pmaxf = 0;          // largest p/f and pmax/(1.2 f) of the type
        double other = 0;                  // largest ratio of the other checks
        std::string otherTitle;            // the check that gives it; empty: none
        std::optional<double> settlement;  // largest s of the type, mm; none: not computed
        std::vector<std::string> controls; // each footing's governing combinations, each once
        std::vector<std::string> warnings; // each once, in order of appearance
        FootingQuantities quantities;      // of one footing; the type's footings are alike
    };
    std::vector<Line> lines_;
    std::vector<std::pair<std::string, std::string>> leftOut_; // name, why
};

// Header and rows as CSV, each type with its quantities, then the building's
// totals row: UTF-8 with a byte-order mark, CR LF line ends.
QByteArray ScheduleCsv(const FootingSchedule& schedule);
