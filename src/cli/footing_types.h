// Footing types of a run: footings whose designs are identical are one type in
// the schedule, numbered J-1, J-2, … in the order their first footing appears.
#pragma once

#include "model/base_rec.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

// The design code edition a footing was designed to, as the schedule shows it.
std::string FootingEdition(const TBaseRec& rec);

// "J-" followed by the type number.
std::string FootingTypeName(int number);

// What makes two designs the same footing on site: the shape, every step's plan
// and height in whole millimetres (a sloped footing's edge height and ledge), the bars, the code
// edition, and the materials (concrete grade, reinforcement type with its strengths, cover,
// blinding) so that footings to be built differently never share a type.
struct FootingKey {
    CodeEdition edition = CodeEdition::Gbj7_89;
    int concreteGrade = 0;
    int steelType = 0;
    double ft = 0, fy = 0;
    long long coverMm = 0;
    // What is built round the bars and under the base: the bars' end cover and
    // the blinding's thickness (0: none) and overhang, mm.
    int barCoverMm = 0, blindingThicknessMm = 0, blindingOverhangMm = 0;
    // A sloped footing is never the type of a stepped one: its shape, and its edge
    // height and ledge in whole mm (0 for a stepped footing).
    int shape = 0;
    long long edgeHeightMm = 0, ledgeMm = 0;
    std::vector<std::tuple<long long, long long, long long>> steps; // Bx, By, height; base first
    std::string barsX, barsY;
    auto operator<=>(const FootingKey&) const = default;
};

// The sizes as the sheet's drawings write them. Throws CalcError when a size
// cannot be shown in whole millimetres.
FootingKey KeyOfDesign(const TBaseRec& rec);

// Types handed out in input order: feed every designed footing once, in order.
class FootingTypes {
  public:
    // The type number (1, 2, …) of the next footing.
    int Add(const TBaseRec& rec) { return Add(KeyOfDesign(rec)); }
    int Add(const FootingKey& key);
    // The number Add would give, without adding.
    int Number(const FootingKey& key) const;
    int Count() const { return static_cast<int>(types_.size()); }

  private:
    std::map<FootingKey, int> types_;
};
