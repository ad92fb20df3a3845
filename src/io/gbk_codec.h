// The two code tables behind project files and DXF text: GBK (Windows' code page
// 936) and GB2312 proper. Qt's ICU converters on Linux, Windows' own code page
// 936 on Windows; both give the same bytes and characters.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The GBK bytes of `one` (one character), or nothing when GBK has no such character.
std::optional<QByteArray> EncodeGbkChar(const QString& one);

// The text of GBK bytes; nothing when a byte sequence is not GBK.
std::optional<QString> DecodeGbkBytes(QByteArrayView bytes);
// The same, with U+FFFD for what cannot be decoded.
QString DecodeGbkBytesLossy(QByteArrayView bytes);

// GB2312's own table, which gives three cells another character than GBK (A1A4
// U+30FB, A1AA U+2015, A3A7 U+00B4) and unassigned cells private-use characters.
std::optional<QByteArray> EncodeGb2312Char(const QString& one);
std::optional<QString> DecodeGb2312Cell(QByteArrayView cell);
