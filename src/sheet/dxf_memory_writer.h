// dxflib's ASCII writer, in memory: the same bytes as DL_WriterA writes to a
// file (its number format included), collected in one buffer so that a DXF is
// saved by one write through the program's atomic output, with no temporary
// file and no flush per line.
#pragma once

#include <dl_writer_ascii.h>

#include <QByteArray>

#include <cstddef>
#include <string>
#include <string_view>

class DxfMemoryWriter final : public DL_WriterA {
  public:
    explicit DxfMemoryWriter(DL_Codes::version version);

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    void dxfString(int gc, std::string_view value) const;

    // The bytes written so far; the writer is empty afterwards.
    QByteArray takeBytes();

  private:
    // Room for `n` more bytes at `cursor_`.
    void reserve(std::size_t n) const {
        if (static_cast<std::size_t>(limit_ - cursor_) < n)
            grow(n);
    }
    void grow(std::size_t n) const;

    // The buffer is kept larger than what is written; cursor_ is the end of
    // the bytes, limit_ of the buffer.
    mutable QByteArray buffer_;
    mutable char* cursor_ = nullptr;
    mutable char* limit_ = nullptr;
};
