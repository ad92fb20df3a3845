#include "run_records.h"

#include <exception>
#include <functional>

std::size_t JsonLineFingerprint(const std::string& line) {
    return std::hash<std::string>{}(line);
}

std::string RecordFooting(RunRecords& records, const DesignSubject& subject, ProjectDesign& design,
                          const std::optional<FootingKey>& key, std::size_t input) {
    if (design.ok) {
        try {
            // Counted in its type only once all else has worked: a type number
            // without its schedule line would shift the lines of the later types.
            const int type = records.types.Number(key.value());
            const std::string typeName = FootingTypeName(type);
            std::string line = DesignJsonLine(subject, design, typeName);
            records.schedule.Add(type, subject.name, design.design);
            if (records.book)
                records.bookPages.push_back({input, type, JsonLineFingerprint(line)});
            records.types.Add(*key);
            return line;
        } catch (const std::exception& e) {
            design.ok = false;
            design.error = e.what();
        }
    }
    return DesignJsonLine(subject, design, {});
}
