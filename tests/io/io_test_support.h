// Shared by the project-file tests: fixture files and files built line by line.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// "钢筋混凝土VarimoV1.00版数据文件" in GB2312, written out byte by byte.
inline const QByteArray kHeaderGb =
    "\xB8\xD6\xBD\xEE\xBB\xEC\xC4\xFD\xCD\xC1VarimoV1.00\xB0\xE6\xCA\xFD\xBE\xDD\xCE\xC4\xBC\xFE";
// "XX工程 J-1", the name the form starts with.
inline const QByteArray kDefaultNameGb = "XX\xB9\xA4\xB3\xCC J-1";

inline QByteArray Fixture(const char* name) {
    QFile f(QStringLiteral(VARIMO_IO_FIXTURES "/") + QString::fromUtf8(name));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "fixture missing: " << name;
        return {};
    }
    return f.readAll();
}

// Header, the default name, then `lines`, each ended by CR LF.
inline QByteArray FileWithLines(std::initializer_list<const char*> lines,
                                const QByteArray& name = kDefaultNameGb) {
    QByteArray out = kHeaderGb + "\r\n" + name + "\r\n";
    for (const char* l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}

// The lines of the defaults fixture after the name, for variations of it.
inline QByteArray DefaultsWith(int lineNumber, const char* text) {
    const char* lines[] = {"2",
                           "1 0.05",
                           "11 150.00 0.00 1.00 18.00 18.00 1.00",
                           "1 1.00 20.00",
                           "2000.00 100.00 100.00 22.00 -34.00",
                           "1.00 1 0.40 0.40",
                           "TRUE",
                           "0.100 0.050 0.30 1.00 1.20",
                           "12 250 150 0.15 1.00 50"};
    QByteArray out = kHeaderGb + "\r\n" + kDefaultNameGb + "\r\n";
    for (int i = 0; i < 9; ++i)
        out += QByteArray(i + 3 == lineNumber ? text : lines[i]) + "\r\n";
    return out;
}
