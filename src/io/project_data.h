// The values of one project file, as plain data: what the reader returns and
// what the writer takes. Nothing here touches the design record or the form.
#pragma once

#include "model/base_rec.h"

#include <array>
#include <cstdint>
#include <string>

// "钢筋混凝土VarimoV1.00版数据文件", the first line of every project file (UTF-8).
inline constexpr const char* kProjectHeader = "钢筋混凝土VarimoV1.00版数据文件";
inline constexpr const char* kProjectExtension = "FDN";
// File-type filter for the open and save dialogs.
inline constexpr const char* kProjectDialogFilter = "独立基础数据文件(*.FDN)";
// Larger files are refused unread: a project file is a few hundred bytes.
inline constexpr long long kProjectFileMaxBytes = 64 * 1024;
// Largest magnitude a number may have in a file; beyond it a value is damage,
// and the millimetre conversions of the form could overflow.
inline constexpr double kProjectValueLimit = 1e9;

// A real number as the file holds it.
struct FileReal {
    double value = 0;
    // Fewest decimals that show the written number exactly ("2000.250" needs 2,
    // "1.5E2" needs 0). The form shows no fewer than its usual format.
    int decimals = 0;
};

struct FileLoadSet {
    FileReal F; // absolute value
    FileReal Mx;
    FileReal My;
    FileReal Qx;
    FileReal Qy;
};

struct ProjectData {
    std::string BaseName; // UTF-8, the whole second line
    // Line 3: concrete-grade list position 0 … 11 (GB 50007-2011: 0 … 9); fc and
    // ft only for the last, "其它".
    int concretePosition = 0;
    FileReal fc;
    FileReal ft;
    // Line 4: reinforcement-type list position 0 … 6 (GB 50007-2011: 0 … 4); fy
    // only for the last, "其它".
    int steelPosition = 0;
    FileReal fy;
    FileReal aas; // m
    // Line 5
    int soilPosition = 0; // 0 … 11
    FileReal fk;
    FileReal netab;
    FileReal netad;
    FileReal gamma;
    FileReal gamma0;
    FileReal d;
    // Line 6
    std::int32_t LoadNum = 1; // 1 … 6
    FileReal Ht;
    FileReal gammaG;
    std::array<FileLoadSet, 6> loads{}; // entries from LoadNum on are unused
    FileReal BxdivBy;
    std::int32_t BaseStep = 1; // 1 … 6
    FileReal Bc;
    FileReal Hc;
    bool autoSize = true;  // sizing-mode line exactly "TRUE"
    FileReal BaseSizeSnap; // m
    FileReal BaseHSnap;    // m
    FileReal Hmin;         // m
    FileReal alfab;
    FileReal alfah;
    std::int32_t dmin = 0;
    std::int32_t smax = 0;
    std::int32_t smin = 0;
    FileReal rhomin;
    FileReal AlfaAs;
    std::int32_t sPrecision = 0;
    // After the last line, only for GB 50007-2011: its tag, a blank, LoadFactor.
    // Without that line the file is a GBJ 7-89 project. The three list positions
    // refer to the lists of the edition.
    CodeEdition code = CodeEdition::Gbj7_89;
    FileReal LoadFactor;
};
