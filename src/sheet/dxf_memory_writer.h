// dxflib's ASCII writer, in memory: the same bytes as DL_WriterA writes to a
// file (its number format included), collected in one buffer so that a DXF is
// saved by one write through the program's atomic output, with no temporary
// file and no flush per line.
#pragma once

#include <dl_writer_ascii.h>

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

    const std::string& bytes() const { return bytes_; }

  private:
    void append(const char* from, const char* to) const;

    mutable std::string bytes_;
};
