/*
 * Maps JSON texts onto a small record with a field of each kind and checks which values are
 * stored, which leave a default and which fail the whole document with JsonMappingError. The
 * record lists its keys and members in a static table for the mapper, and a short helper turns a
 * text into a shared record or null. Further tests cover resources loaded by name, the depth of
 * nesting, the place named in an error and the plain array converters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "services/json/FileUtils.h"
#include "services/json/JSONUtils.h"
#include "services/json/JsonMapper.h"

namespace {
using Sloshkit::FileUtils;
using Sloshkit::JsonMappingError;

enum class Shade : int32_t { Red = 1,
                             Blue = 2 };
// The unnamed parameter serves to choose the overload by type. Names match by case: "Blue" is
// taken, "BLUE" and "red" are refused.
constexpr auto JsonEnumNames(Shade) {
    return std::array<std::pair<std::string_view, Shade>, 2>{{{"Red", Shade::Red}, {"Blue", Shade::Blue}}};
}

// One field of every kind, and a child of its own type so nesting has no end.
struct Probe {
    int32_t Whole = 0;
    float Real = 0;
    bool Flag = false;
    // The optional and pointer fields accept JSON null and end up empty; the numbers, the flag and
    // the enum refuse it.
    std::optional<std::string> Text;
    // Starts at 0, which is neither Red nor Blue, so an untouched field can be told from a mapped
    // one.
    Shade Colour{};
    std::shared_ptr<Probe> Child;
    std::optional<std::vector<int32_t>> Numbers;

    // A function-local static: the table is built at the first call and later calls get the same
    // one.
    static const Sloshkit::JsonFields<Probe>& JsonMapping() {
        static const Sloshkit::JsonFields<Probe> table{{"Whole", &Probe::Whole}, {"Real", &Probe::Real}, {"Flag", &Probe::Flag}, {"Text", &Probe::Text}, {"Colour", &Probe::Colour}, {"Child", &Probe::Child}, {"Numbers", &Probe::Numbers}};
        return table;
    }
};

// Throws for text that is broken or does not fit, and gives null for empty text or a JSON null, so
// a caller that dereferences the result has to pass an object.
std::shared_ptr<Probe> Map(const std::string& text) { return FileUtils::LoadZipJsonData<Probe>(text); }

TEST(JsonMapperTest, EveryValueThatDoesNotFitItsFieldFailsTheDocument) {
    // An integer is judged by how it is written, not by its value: 2.0 and 1e2 are refused
    // although both are whole. 2147483648 and -2147483649 lie one past the ends of int32_t, and
    // 3.5e38 lies past the largest float, about 3.4028e38. The last entries are not one
    // well-formed document: text cut short, a trailing comma, a comment, a second value, or bytes
    // that are not valid UTF-8.
    const char* rejected[] = {
        R"({"Whole":2.5})",
        R"({"Whole":2.0})",
        R"({"Whole":1e2})",
        R"({"Whole":true})",
        R"({"Whole":"3"})",
        R"({"Whole":null})",
        R"({"Whole":2147483648})",
        R"({"Whole":-2147483649})",
        R"({"Whole":3000000000})",
        R"({"Whole":99999999999999999999})",
        R"({"Whole":{}})",
        R"({"Whole":[1]})",
        R"({"Real":"1"})",
        R"({"Real":true})",
        R"({"Real":null})",
        R"({"Real":3.5e38})",
        R"({"Real":-1e39})",
        R"({"Flag":1})",
        R"({"Flag":"true"})",
        R"({"Flag":null})",
        R"({"Text":5})",
        R"({"Text":false})",
        R"({"Text":{}})",
        R"({"Text":["a"]})",
        R"({"Colour":"red"})",
        R"({"Colour":"BLUE"})",
        R"({"Colour":"Green"})",
        R"({"Colour":""})",
        R"({"Colour":2.0})",
        R"({"Colour":true})",
        R"({"Colour":null})",
        R"({"Colour":2147483648})",
        R"({"Child":5})",
        R"({"Child":"x"})",
        R"({"Child":[]})",
        R"({"Child":{"Whole":0.5}})",
        R"({"Numbers":{}})",
        R"({"Numbers":5})",
        R"({"Numbers":[1,2.5]})",
        R"({"Numbers":[true]})",
        R"({"Numbers":["1"]})",
        R"({"Numbers":[null]})",
        "[]",
        "[{}]",
        "5",
        "\"text\"",
        "true",
        "{",
        "{\"Whole\":1",
        "{} {}",
        "{'Whole':1}",
        "{\"Whole\":1,}",
        "{\"Whole\":1} // note",
        "{\"Text\":\"\xff\"}",
        "{\"Text\":\"\xc3\x28\"}",
        "{\"Text\":\"\xc0\xaf\"}",
        "{\"Text\":\"\xed\xa0\x80\"}",
        "\xef\xbb\xbf\xff{}",
    };
    for (const char* text : rejected) EXPECT_THROW(Map(text), JsonMappingError) << text;
}

TEST(JsonMapperTest, ValuesThatFitAreStoredExactly) {
    EXPECT_EQ(Map(R"({"Whole":2147483647})")->Whole, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Map(R"({"Whole":-2147483648})")->Whole, std::numeric_limits<int32_t>::min());
    EXPECT_FLOAT_EQ(Map(R"({"Real":3.4e38})")->Real, 3.4e38f);
    EXPECT_FLOAT_EQ(Map(R"({"Real":-2})")->Real, -2);
    EXPECT_TRUE(Map(R"({"Flag":true})")->Flag);
    EXPECT_EQ(Map(R"({"Colour":"Blue"})")->Colour, Shade::Blue);
    // A number becomes the enum's value without a look at the names, so 2 gives Blue and -7 stays
    // -7; a text has to be one of the listed names.
    EXPECT_EQ(Map(R"({"Colour":2})")->Colour, Shade::Blue);
    EXPECT_EQ(static_cast<int32_t>(Map(R"({"Colour":-7})")->Colour), -7) << "an unknown value is kept";
    EXPECT_EQ(Map(R"({"Numbers":[3,-1]})")->Numbers, (std::vector<int32_t>{3, -1}));
    EXPECT_EQ(Map(R"({"Child":{"Child":{"Whole":4}}})")->Child->Child->Whole, 4);
    EXPECT_EQ(Map(R"({"Whole":1,"Whole":2})")->Whole, 2) << "of duplicate keys the last is kept";
}

TEST(JsonMapperTest, AbsentAndEmptyStayApart) {
    auto blank = Map("{}");
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Whole, 0);
    EXPECT_EQ(blank->Text, std::nullopt);
    EXPECT_EQ(static_cast<int32_t>(blank->Colour), 0);
    EXPECT_EQ(blank->Child, nullptr);
    EXPECT_EQ(blank->Numbers, std::nullopt);

    auto empty = Map(R"({"Text":"","Numbers":[],"Child":{}})");
    // An optional equals a plain value only when it holds one, so this also proves that the empty
    // text was stored and not left out.
    EXPECT_EQ(empty->Text, std::string());
    EXPECT_EQ(empty->Numbers, std::vector<int32_t>());
    EXPECT_NE(empty->Child, nullptr);

    auto nulls = Map(R"({"Text":null,"Numbers":null,"Child":null})");
    EXPECT_EQ(nulls->Text, std::nullopt);
    EXPECT_EQ(nulls->Numbers, std::nullopt);
    EXPECT_EQ(nulls->Child, nullptr);
}

TEST(JsonMapperTest, KeysMatchExactlyAndOthersAreIgnored) {
    // Case and a trailing space count, so the first three keys are unknown. They are skipped with
    // their values, and Flag, which comes after them, is still read.
    auto probe = Map(R"({"whole":5,"WHOLE":6,"Whole ":7,"Extra":[1,{"a":true}],"Flag":true})");
    EXPECT_EQ(probe->Whole, 0);
    EXPECT_TRUE(probe->Flag);
}

TEST(JsonMapperTest, NoTextOrTheJsonNullGivesNoRecord) {
    EXPECT_EQ(FileUtils::LoadZipJsonData<Probe>(std::nullopt), nullptr);
    EXPECT_EQ(FileUtils::LoadZipJsonData<Probe>(""), nullptr);
    EXPECT_EQ(Map("null"), nullptr);
    EXPECT_EQ(Map(" \n null \t"), nullptr);
    Sloshkit::JsonMapper mapper;
    EXPECT_EQ(FileUtils::LoadJsonFileWithtextAsset<Probe>(mapper, std::nullopt), nullptr);
    EXPECT_EQ(FileUtils::LoadJsonFileWithtextAsset<Probe>(mapper, R"({"Whole":9})")->Whole, 9);
}

TEST(JsonMapperTest, PackagedResourcesLoadByPathAndAMissingOneGivesNull) {
    Sloshkit::JsonMapper mapper;
    EXPECT_TRUE(FileUtils::FileExists("AdsConfig"));
    EXPECT_FALSE(FileUtils::FileExists("NoSuchDocument"));
    // The argument is a resource's name and not a path to follow: AdsConfig is found by its plain
    // name, but not by way of "..".
    EXPECT_FALSE(FileUtils::FileExists("../resources/AdsConfig"));
    EXPECT_EQ(FileUtils::LoadJsonFile<Probe>(mapper, "NoSuchDocument"), nullptr);
    EXPECT_NE(FileUtils::LoadJsonFile<Probe>(mapper, "AdsConfig"), nullptr) << "an object whose keys Probe does not have";
}

TEST(JsonMapperTest, DeepNestingFailsOrIsIgnoredWithoutExhaustingTheStack) {
    // Deep enough that a recursion with a stack frame for each level would run out of a usual
    // stack.
    const size_t depth = 200000;
    std::string arrays = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_THROW(Map(arrays), JsonMappingError);
    EXPECT_THROW(Map(R"({"Numbers":)" + arrays + "}"), JsonMappingError);
    // Under an unknown key the same arrays are skipped, and their end has to be found for the
    // Whole after them to be read as 3.
    EXPECT_EQ(Map(R"({"Extra":)" + arrays + R"(,"Whole":3})")->Whole, 3);

    std::string children;
    // Each level here is a valid Child, so no type mismatch can stop the mapping and the depth
    // limit has to.
    for (size_t i = 0; i < depth; ++i) children += R"({"Child":)";
    children += "{}" + std::string(depth, '}');
    EXPECT_THROW(Map(children), JsonMappingError);

    std::string allowed;
    // Builds MAX_DEPTH objects around a null. With a limit of 2 the text would be
    // {"Child":{"Child":null}}.
    for (int i = 0; i < Sloshkit::JsonPath::MAX_DEPTH; ++i) allowed += R"({"Child":)";
    allowed += "null" + std::string(Sloshkit::JsonPath::MAX_DEPTH, '}');
    EXPECT_NE(Map(allowed), nullptr) << "nesting up to the limit maps";
}

TEST(JsonMapperTest, TheErrorNamesWhereTheValueSits) {
    try {
        Map(R"({"Child":{"Numbers":[1,"2"]}})");
        // Without this a mapping that threw nothing would pass, since the checks stand in the
        // catch block.
        FAIL() << "no error";
    } catch (const JsonMappingError& error) {
        EXPECT_NE(std::string(error.what()).find("Child.Numbers[1]"), std::string::npos) << error.what();
    }
}

TEST(JsonUtilsTest, ArraysConvertOnlyWhenEveryElementFits) {
    using nlohmann::json;
    using Sloshkit::JSONUtils;
    EXPECT_TRUE(JSONUtils::ToIntArray(json::array()).empty());
    EXPECT_EQ(JSONUtils::ToIntArray(json::parse("[1,-2,2147483647]")), (std::vector<int32_t>{1, -2, 2147483647}));
    EXPECT_EQ(JSONUtils::ToStrArray(json::parse(R"(["a",""])")), (std::vector<std::string>{"a", ""}));
    // The converters take an array and nothing else, so null is refused here, where a Numbers
    // field would accept it.
    for (const char* text : {"{}", "null", "5", "[1.5]", "[true]", "[\"1\"]", "[null]", "[3000000000]"})
        EXPECT_THROW(JSONUtils::ToIntArray(json::parse(text)), JsonMappingError) << text;
    for (const char* text : {"{}", "\"a\"", "[1]", "[null]", "[[\"a\"]]"})
        EXPECT_THROW(JSONUtils::ToStrArray(json::parse(text)), JsonMappingError) << text;
}

} // namespace
