// Fuzzes the project-file reader with arbitrary bytes. Beyond not crashing, a
// file it loads must apply to the form, survive the input capture, and write and
// read back to the same bytes after one normalisation.
#include "io/project_error.h"
#include "io/project_form.h"
#include "io/project_reader.h"
#include "io/project_writer.h"
#include "model/design_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
    TBaseRec captured;
    try {
        CaptureForm(form, captured);
    } catch (const DesignError&) {
        require(false); // the form must show only what the capture can read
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
