// varimo-codec-dump: what the program's GB2312/GBK text functions give for every
// character of the Basic Multilingual Plane and every one- and two-byte sequence,
// and the bytes a project file is written back with. scripts/test-windows runs it
// on Linux (Qt's ICU converters) and under Wine (code page 936) and compares.
//   varimo-codec-dump encode|decode            the table, one line each
//   varimo-codec-dump rewrite IN.FDN OUT.FDN   read a project file, write it again
//                                             (or print why it cannot)
#include "io/gb2312_text.h"
#include "io/project_error.h"
#include "io/project_file.h"
#include "io/project_writer.h"

#include <QCoreApplication>
#include <QList>

#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void printHex(const QByteArray& b) {
    std::fputs(b.toHex().constData(), stdout);
}

void printCodePoints(const QString& s) {
    for (const char32_t c : s.toUcs4())
        std::printf(" %04X", static_cast<unsigned>(c));
}

void encodeTable() {
    for (char32_t c = 1; c <= 0x10FFFF; c = c < 0xFFFF ? c + 1 : c + 0x1111) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::printf("U+%04X ", static_cast<unsigned>(c));
        try {
            printHex(EncodeGb2312(QString::fromUcs4(&c, 1), "x"));
        } catch (const ProjectFileError&) {
            std::fputs("refused", stdout);
        }
        std::fputc('\n', stdout);
    }
}

void decodeOne(const QByteArray& b) {
    printHex(b);
    if (const auto s = DecodeGbk(b))
        printCodePoints(*s);
    else
        std::fputs(" invalid", stdout);
    std::fputs(" |", stdout);
    printCodePoints(DecodeGbkLossy(b));
    std::fputc('\n', stdout);
}

void decodeTable() {
    for (int a = 0; a < 256; ++a) {
        decodeOne(QByteArray(1, static_cast<char>(a)));
        if (a < 0x80)
            continue;
        for (int b = 0; b < 256; ++b) {
            QByteArray two(1, static_cast<char>(a));
            two += static_cast<char>(b);
            decodeOne(two);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY); // LF line ends, as on Linux
#endif
    if (argc == 2 && std::strcmp(argv[1], "encode") == 0) {
        encodeTable();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "decode") == 0) {
        decodeTable();
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "rewrite") == 0) {
        // Qt's arguments: on Windows from the UTF-16 command line (Chinese names).
        QCoreApplication app(argc, argv);
        const QStringList args = QCoreApplication::arguments();
        const ProjectReadResult r = LoadProjectFile(args[2]);
        if (r.outcome != ProjectOutcome::Loaded) {
            std::printf("%s\n", r.message.c_str());
            return 1;
        }
        try {
            WriteFileAtomically(args[3], EncodeProject(r.data));
        } catch (const ProjectFileError& e) {
            std::printf("%s\n", e.what()); // a name GB2312 cannot hold: the message is compared
            return 1;
        }
        return 0;
    }
    std::fputs("usage: varimo-codec-dump encode|decode|rewrite IN OUT\n", stderr);
    return 2;
}
