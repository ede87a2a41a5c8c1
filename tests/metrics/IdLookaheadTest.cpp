#include <gtest/gtest.h>

#include <string>

#include "common/TestSupport.h"
#include "metrics/IdLookahead.h"
#include "metrics/MetricsTestModel.h"
#include "xmi/IdRegistry.h"

namespace {

class IdLookaheadTest : public ::testing::Test, public MetricsTestModel {
protected:
    // Whether line n was looked up as naming `id`, and the element found likely for it.
    static std::pair<bool, UMLElement*> at(const IdLookahead& lookahead, std::size_t n,
                                           const std::string& id) {
        UMLElement* candidate = nullptr;
        const bool lookedUp = lookahead.lookedUp(n, IdRegistry::hashOf(id), candidate);
        return {lookedUp, candidate};
    }
    std::pair<bool, UMLElement*> found(const std::string& id) {
        return {true, model.idRegistry.find(id)};
    }
};

TEST_F(IdLookaheadTest, LooksUpTheLinesTheReaderWillSearchFor) {
    // Line 0: header; 1-4: a block; 5: empty; 6-10: the next block, whose lines 7 and 9
    // repeat the id of the same line of the block before.
    TempFile file("metrics.txt", "[LOC %int]\n"
                                 "A,1\r\n"
                                 ",,B,x,,2,\n"
                                 "gone,3\n"
                                 "D,4\n"
                                 "\n"
                                 "[NOM %int]\n"
                                 "A,5\n"
                                 "C,6\n"
                                 "gone,7\n"
                                 ",,,\n");
    IdLookahead lookahead(file.path(), model.idRegistry, 0);
    lookahead.wait();

    const std::pair<bool, UMLElement*> notLookedUp{false, nullptr};
    EXPECT_EQ(at(lookahead, 1, "A"), found("A"));
    EXPECT_EQ(at(lookahead, 2, "B"), found("B"));
    // An id the model lacks is looked up and finds nothing; one of a diagram finds the
    // diagram, which the reader then takes for no model element.
    EXPECT_EQ(at(lookahead, 3, "gone"), std::make_pair(true, static_cast<UMLElement*>(nullptr)));
    EXPECT_EQ(at(lookahead, 4, "D"), found("D"));
    // The reader takes these from the block before.
    EXPECT_EQ(at(lookahead, 7, "A"), notLookedUp);
    EXPECT_EQ(at(lookahead, 9, "gone"), notLookedUp);
    EXPECT_EQ(at(lookahead, 8, "C"), found("C"));
    // Another id than the line's, a line without fields, an empty line, past the end.
    EXPECT_EQ(at(lookahead, 8, "B"), notLookedUp);
    EXPECT_EQ(at(lookahead, 10, ""), notLookedUp);
    EXPECT_EQ(at(lookahead, 5, ""), notLookedUp);
    EXPECT_EQ(at(lookahead, 11, "A"), notLookedUp);
}

TEST_F(IdLookaheadTest, LooksUpNothingInSmallOrMissingFiles) {
    TempFile file("metrics.txt", "[LOC %int]\nA,1\nB,2\n");
    {
        IdLookahead small(file.path(), model.idRegistry);
        small.wait();
        EXPECT_FALSE(at(small, 1, "A").first);
    }
    {
        IdLookahead missing(file.path() + ".gone", model.idRegistry, 0);
        missing.wait();
        EXPECT_FALSE(at(missing, 1, "A").first);
    }
}

} // namespace
