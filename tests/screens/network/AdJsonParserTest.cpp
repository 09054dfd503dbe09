// The ad description parser: which descriptions are accepted, and what each
// one leaves stored, accepted or not (members are replaced as the checks
// pass). Every case starts from the same accepted description.
#include "Utils/AdJsonParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A copy of what the parser holds at one moment. The strings are copied, so a later parse does not
// change a snapshot already taken.
struct Stored {
    int32_t errCode;
    std::string uuid, title, body, imgUrl, linkUrl;
    int32_t height, width;

    // Compares each field. A field added to the struct has to be added here, to the output
    // operator and to stored() as well, or a difference in it goes unnoticed.
    bool operator==(const Stored& o) const {
        return errCode == o.errCode && uuid == o.uuid && title == o.title && body == o.body && imgUrl == o.imgUrl &&
               linkUrl == o.linkUrl && height == o.height && width == o.width;
    }
};

// googletest finds this operator through the type's namespace and uses it to print both sides of a
// failed comparison; the quotes make empty strings and blanks visible.
std::ostream& operator<<(std::ostream& out, const Stored& s) {
    return out << "{err " << s.errCode << ", uuid '" << s.uuid << "', title '" << s.title << "', body '" << s.body
               << "', img '" << s.imgUrl << "', link '" << s.linkUrl << "', h " << s.height << ", w " << s.width << "}";
}

// The braces fill the struct by position, so the getters must follow the order of the fields.
// Height comes before width, and since both are int32_t a swap would compile.
Stored stored() {
    AdJsonParser* p = AdJsonParser::getInstance();
    return {p->getErrCode(), p->getUUID(),    p->getTitle(),     p->getBody(),
            p->getImgUrl(),  p->getLinkUrl(), p->getImgHeight(), p->getImgWidth()};
}

// The adjacent literals join into one JSON text. Its values all differ from those of kItem, so
// that each member a later description replaces, or leaves alone, can be recognised.
const char* const kBaseline =
    R"({"err_code":"0","data":{"uuid":"old","items":[{"title":"Old title","body":"Old body",)"
    R"("img_url":"http://a/old.png","link_url":"http://a/old","img_height":"10","img_width":"20"}]}})";
// What kBaseline leaves stored. The sizes are quoted in the JSON and numbers here: "10" becomes
// 10.
const Stored kOld = {0, "old", "Old title", "Old body", "http://a/old.png", "http://a/old", 10, 20};

// A description with the given err_code text and first-item members.
std::string description(const std::string& errCode, const std::string& item,
                        const std::string& uuid = R"("uuid":"new")") {
    // The pieces are inserted as they are, so err_code has to bring its own quotes: R"("0")"
    // yields the string "0", while plain "0" yields the JSON number 0, which is rejected.
    return R"({"err_code":)" + errCode + R"(,"data":{)" + uuid + R"(,"items":[{)" + item + "}]}}";
}

// Members only, without the braces around them, so that the text can also be placed in the
// hand-written descriptions below.
const std::string kItem =
    R"("title":"T","body":"B","img_url":"http://b/ad.gif","link_url":"http://b/go","img_height":"250",)"
    R"("img_width":"300")";
const Stored kNew = {0, "new", "T", "B", "http://b/ad.gif", "http://b/go", 250, 300};

// kNew with some members changed.
Stored newWith(std::function<void(Stored&)> change) {
    // Works on a copy; the shared constant stays as it is for the next case.
    Stored s = kNew;
    change(s);
    return s;
}
// The counterpart for rejected descriptions: a rejection keeps the old value of each member that
// the checks had not reached yet.
Stored oldWith(std::function<void(Stored&)> change) {
    Stored s = kOld;
    change(s);
    return s;
}

// The rejected cases show the order of the checks: err_code, uuid, items, then image URL, link
// URL, height and width. A member is stored once its own check passes, so a later failure leaves
// new and old values mixed.
TEST(AdJsonParserTest, AcceptanceAndWhatEachDescriptionLeavesStored) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
        // The complete expected state, for accepted and rejected descriptions alike.
        Stored after;
    };
    // The result for 4294967296, which is 2^32. Cut to 32 bits it would be 0 and count as success;
    // held at the upper limit it is 2147483647, so the description is rejected and that value
    // stays stored.
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {"complete, err_code 0", description(R"("0")", kItem), true, kNew},
        {"err_code 1: rejected before data is looked at", description(R"("1")", kItem), false,
         oldWith([](Stored& s) { s.errCode = 1; })},
        {"err_code as the JSON number 0", description("0", kItem), false, kOld},
        {"err_code without digits converts to 0", description(R"("ok")", kItem), true, kNew},
        {"err_code with blanks and a sign", description(R"("  -0")", kItem), true, kNew},
        {"err_code beyond 32 bits does not wrap to 0", description(R"("4294967296")", kItem), false,
         oldWith([&](Stored& s) { s.errCode = kMax; })},
        {"two items: only the first is read",
         R"({"err_code":"0","data":{"uuid":"new","items":[{)" + kItem +
             R"(},{"title":"X","body":"X","img_url":"http://x/","link_url":"http://x/","img_height":"1","img_width":"1"}]}})",
         true, kNew},
        {"no title or body: the old ones stay",
         description(R"("0")",
                     R"("img_url":"http://b/ad.gif","link_url":"http://b/go","img_height":"250","img_width":"300")"),
         true, newWith([](Stored& s) {
             s.title = "Old title";
             s.body = "Old body";
         })},
        {"null title, numeric body: the old ones stay",
         description(
             R"("0")",
             R"("title":null,"body":7,"img_url":"http://b/ad.gif","link_url":"http://b/go","img_height":"250","img_width":"300")"),
         true, newWith([](Stored& s) {
             // For title and body a value of the wrong type counts as absent. For the URLs and
             // sizes the same mistake rejects the description, as the cases below show.
             s.title = "Old title";
             s.body = "Old body";
         })},
        {"width 300px is 300, height wide is 0",
         description(R"("0")",
                     R"("img_url":"http://b/ad.gif","link_url":"http://b/go","img_height":"wide","img_width":"300px")"),
         true, newWith([](Stored& s) {
             s.title = "Old title";
             s.body = "Old body";
             // The width needs no change here, since "300px" converts to the 300 that kNew already
             // has. A size without digits becomes 0 and is still accepted.
             s.height = 0;
         })},
        {"sizes with blanks and signs",
         description(R"("0")",
                     R"("img_url":"http://b/ad.gif","link_url":"http://b/go","img_height":" +42","img_width":"-5")"),
         true, newWith([](Stored& s) {
             s.title = "Old title";
             s.body = "Old body";
             s.height = 42;
             // The parser stores a negative size as it stands; there is no range check on sizes at
             // this point.
             s.width = -5;
         })},
        {"link_url null: rejected after the image URL was stored",
         description(
             R"("0")",
             R"("title":"T","body":"B","img_url":"http://b/ad.gif","link_url":null,"img_height":"250","img_width":"300")"),
         false, oldWith([](Stored& s) {
             s.uuid = "new";
             s.title = "T";
             s.body = "B";
             s.imgUrl = "http://b/ad.gif";
         })},
        {"img_height missing: rejected with both URLs stored",
         description(R"("0")", R"("img_url":"http://b/ad.gif","link_url":"http://b/go","img_width":"300")"), false,
         oldWith([](Stored& s) {
             // This item has no title or body, so those two keep their baseline values along with
             // both sizes.
             s.uuid = "new";
             s.imgUrl = "http://b/ad.gif";
             s.linkUrl = "http://b/go";
         })},
        {"img_width as a JSON number: rejected with the height stored",
         description(R"("0")",
                     R"("img_url":"http://b/ad.gif","link_url":"http://b/go","img_height":"250","img_width":300)"),
         false, oldWith([](Stored& s) {
             s.uuid = "new";
             s.imgUrl = "http://b/ad.gif";
             s.linkUrl = "http://b/go";
             // The quoted height passed and was stored; the width without quotes failed, so the
             // baseline's 20 remains.
             s.height = 250;
         })},
        {"img_url as a JSON number",
         description(R"("0")", R"("img_url":5,"link_url":"http://b/go","img_height":"250","img_width":"300")"), false,
         oldWith([](Stored& s) { s.uuid = "new"; })},
        {"uuid null", description(R"("0")", kItem, R"("uuid":null)"), false, kOld},
        {"uuid missing", description(R"("0")", kItem, R"("id":"new")"), false, kOld},
        {"items empty", R"({"err_code":"0","data":{"uuid":"new","items":[]}})", false,
         oldWith([](Stored& s) { s.uuid = "new"; })},
        {"items an object", R"({"err_code":"0","data":{"uuid":"new","items":{"0":{}}}})", false,
         oldWith([](Stored& s) { s.uuid = "new"; })},
        {"first item not an object", R"({"err_code":"0","data":{"uuid":"new","items":["x"]}})", false,
         oldWith([](Stored& s) { s.uuid = "new"; })},
        {"data a string", R"({"err_code":"0","data":"none"})", false, kOld},
        {"data missing", R"({"err_code":"0"})", false, kOld},
        {"root an array", "[" + std::string(kBaseline) + "]", false, kOld},
        {"syntax error", std::string(kBaseline).substr(0, 60), false, kOld},
        {"empty text", "", false, kOld},
        {"a zero escape ends the stored text",
         description(
             R"("0")",
             R"("img_url":"http://b/a.png\u0000/../huarong.sqlite","link_url":"http://b/go","img_height":"250","img_width":"300")"),
         true, newWith([](Stored& s) {
             s.title = "Old title";
             s.body = "Old body";
             // The escape decodes to a zero byte, and the stored text ends just before it. The
             // rest of the value is gone, and the description is still accepted.
             s.imgUrl = "http://b/a.png";
         })},
    };
    AdJsonParser* parser = AdJsonParser::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parser is one shared instance whose members live on from case to case. Parsing the
        // baseline again makes each case independent of the one before it.
        ASSERT_TRUE(parser->parseJson(kBaseline));
        ASSERT_EQ(stored(), kOld);
        EXPECT_EQ(parser->parseJson(c.text.c_str()), c.accepted);
        EXPECT_EQ(stored(), c.after);
    }
    ASSERT_TRUE(parser->parseJson(kBaseline));
    // The null pointer is tested apart from the table, because the table's text is a std::string,
    // which cannot be built from null.
    EXPECT_FALSE(parser->parseJson(nullptr));
    EXPECT_EQ(stored(), kOld);
}

TEST(AdJsonParserTest, DeepNestingIsParsedWithoutRecursion) {
    // A million levels would overflow the stack of a recursive parser.
    const size_t depth = 1000000;
    AdJsonParser* parser = AdJsonParser::getInstance();
    // A million opening brackets that are never closed: the text is incomplete and has to be
    // refused, but only after all the levels have been opened.
    EXPECT_FALSE(parser->parseJson(std::string(depth, '[').c_str()));
    // The same depth, this time properly closed, so that the value is valid JSON.
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    // The nest sits under a key the parser has no use for and before "data", so it has to be
    // passed over completely before the wanted members are reached.
    const std::string text =
        R"({"err_code":"0","extra":)" + nested + R"(,"data":{"uuid":"deep","items":[{)" + kItem + "}]}}";
    EXPECT_TRUE(parser->parseJson(text.c_str()));
    // The uuid stands behind the nest in the text, which proves that reading went on correctly
    // after it.
    EXPECT_EQ(parser->getUUID(), "deep");
}

// Leading blanks are skipped, one sign is taken, then digits up to the first other character.
// Beyond the range the result stays at the nearest limit, a case atoi leaves undefined.
TEST(AdJsonParserTest, NumbersConvertAsAtoiWithinThe32BitRange) {
    // In "+-7" the second sign ends the number before any digit, and in "- 7" the blank does, so
    // both give 0. The lowest value is written as -2147483647 - 1 because 2147483648 alone does
    // not fit an int. The long row of zeros shows that the value counts, not the number of digits.
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"0", 0},
        {"300", 300},
        {"300px", 300},
        {"wide", 0},
        {"", 0},
        {" \t\n42", 42},
        {"+7", 7},
        {"-7", -7},
        {"+-7", 0},
        {"- 7", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
        {"00000000000000000000012", 12},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(AdJsonParser::toInt(text), value) << '"' << text << '"';
    }
}

}  // namespace
