// Fuzzes the project-file reader with arbitrary bytes. Beyond not crashing, a
// file it loads must apply to the form, be read by the input capture (which may
// refuse a value out of its range, never a text that is not a number), and write
// and read back to the same bytes after one normalisation.
#include "io/project_error.h"
#include "io/project_form.h"
#include "io/project_reader.h"
#include "io/project_writer.h"
#include "model/design_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ProjectReadResult r = DecodeProject(bytes);
    if (r.outcome == ProjectOutcome::Error) {
        require(!r.message.empty());
        return 0;
    }
    if (r.outcome != ProjectOutcome::Loaded)
        return 0;

    TBaseRec rec;
    const FormTexts form = ApplyProject(r.data, rec, FormTexts{});
    // A value out of its range opens, so that it can be corrected (fk 0.00), and
    // the capture refuses it with a message naming the field; the form must
    // never hold a text the capture cannot read as a number.
    TBaseRec captured;
    try {
        CaptureForm(form, captured);
    } catch (const InputError& e) {
        const std::string message = e.what();
        require(!message.empty() && message.find("不是数字") == std::string::npos &&
                message.find("不是整数") == std::string::npos);
    }
    QByteArray once;
    try {
        once = EncodeProject(r.data);
    } catch (const ProjectFileError&) {
        return 0; // a GBK name that GB2312 cannot hold
    }
    const ProjectReadResult again = DecodeProject(once);
    require(again.outcome == ProjectOutcome::Loaded);
    require(EncodeProject(again.data) == once);
    return 0;
}
