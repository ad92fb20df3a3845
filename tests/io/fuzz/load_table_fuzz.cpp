// Fuzzes the load-table reader with arbitrary bytes. Beyond not crashing, a table
// it refuses names itself, and every row it reads either carries its error
// (naming its line) or has a name and one to six load sets that the template's
// form takes, which the input capture reads or refuses with a message.
#include "io/load_table.h"
#include "io/project_error.h"
#include "model/base_rec.h"
#include "model/design_error.h"
#include "model/form_texts.h"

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
    LoadTable table;
    try {
        table = ParseLoadTable(bytes, QStringLiteral("fuzz.csv"));
    } catch (const ProjectFileError& e) {
        require(std::string(e.what()).find("荷载表“fuzz.csv”") != std::string::npos);
        return 0;
    }
    require(table.encoding == "UTF-8" || table.encoding == "GBK");
    require(!table.rows.empty());
    int line = 1;
    const FormTexts templateForm;
    for (const LoadTableRow& row : table.rows) {
        require(row.line > line); // in order, after the header
        line = row.line;
        if (!row.error.empty()) {
            require(row.error.find("第" + std::to_string(row.line) + "行") != std::string::npos);
            continue;
        }
        require(!row.name.empty());
        require(!row.loads.empty() && row.loads.size() <= 6);
        TBaseRec rec;
        try {
            CaptureForm(LoadRowForm(templateForm, row), rec);
            require(static_cast<int>(rec.Loads.size()) == static_cast<int>(row.loads.size()));
        } catch (const InputError& e) {
            require(std::string(e.what()).size() > 0);
        }
    }
    return 0;
}
