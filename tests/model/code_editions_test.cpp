// The list of code editions and what follows from it: tags, lists, labels and
// which fields an edition reads.
#include "model/code_editions.h"
#include "model/design_error.h"
#include "model/form_fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(CodeEditions, EachEntryNamesItsOwnEditionTagAndLists) {
    std::set<std::string> names, tags;
    bool unlistedSeen = false;
    for (std::size_t i = 0; i < kCodeEditions.size(); ++i) {
        const CodeEditionEntry& e = kCodeEditions[i];
        EXPECT_EQ(&EditionEntry(e.edition), &e);
        EXPECT_EQ(&MaterialTablesOf(e.edition), e.tables);
        EXPECT_EQ(EditionPosition(e.edition), static_cast<int>(i));
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_TRUE(tags.insert(CodeTag(e.edition)).second) << e.fileTag;
        // The form lists a prefix of the entries.
        if (!e.listed)
            unlistedSeen = true;
        else
            EXPECT_FALSE(unlistedSeen) << e.name;
        // The reinforcement that carries over on a switch is in the edition's list.
        EXPECT_GE(SteelListPosition(*e.tables, e.usualSteel), 0) << e.name;
        EXPECT_GE(SteelListPosition(*e.tables, e.carriedSteel), 0) << e.name;
    }
    EXPECT_STREQ(CodeTag(CodeEdition::Gbj7_89), "GBJ7-89");
    EXPECT_STREQ(CodeTag(CodeEdition::Gb50007_2011), "GB50007-2011");
    EXPECT_THROW(EditionEntry(static_cast<CodeEdition>(99)), DesignError);
}

TEST(CodeEditions, FieldsReadAndLabelsFollowTheEntry) {
    const FormField& factor = FieldOf(&FormTexts::LoadFactorEdit);
    const FormField& column = FieldOf(&FormTexts::ColumnGradeBox);
    const FormField& fk = FieldOf(&FormTexts::fkEdit);
    const struct {
        CodeEdition edition;
        bool loadFactor;
        bool columnGrade;
        const char* fkLabel;
    } cases[] = {
        {CodeEdition::Gbj7_89, false, false, "地基承载力标准值fk"},
        {CodeEdition::Gb50007_2011, true, true, "地基承载力特征值fak"},
        {CodeEdition::Gb55003_2021, false, true, "地基承载力特征值fak"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldApplies(factor, c.edition), c.loadFactor) << CodeTag(c.edition);
        EXPECT_EQ(FieldApplies(column, c.edition), c.columnGrade) << CodeTag(c.edition);
        EXPECT_STREQ(FieldLabel(fk, c.edition), c.fkLabel);
    }
}
