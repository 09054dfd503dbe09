// The settings text rules: reading string values and arrays, refusing what
// is not a string, replacing a value so that it comes last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utils/SettingsText.h"

using myUtils::parseSettings;

// Small literal JSON texts go through parseSettings, and the resulting rapidjson::Document is
// handed to the readers, to the replacer and to compactSettingsText. A successful read hands out
// new[] memory that the caller frees, while a refused one leaves nothing to free. Replacing
// changes only the document, so the tests see its effect once the document is written out as text
// again.
TEST(SettingsText, ParsesOnlyObjects) {
    rapidjson::Document doc;
    EXPECT_TRUE(parseSettings(R"({"bgmSwitch":"0","seSwitch":"0"})", doc));
    // The array and the bare string are valid JSON with the wrong root. The others are malformed:
    // no text at all, a missing closing brace, a second object after the first, and single quotes.
    for (const char* bad : {"", "[1,2]", "\"text\"", "{\"bgmSwitch\":\"0\"", "{\"a\":\"b\"} {}", "{'a':'b'}"}) {
        EXPECT_FALSE(parseSettings(bad, doc)) << bad;
    }
}

TEST(SettingsText, ReadsAStringIntoAZeroFilledBufferOfThreeTimesItsLength) {
    rapidjson::Document doc;
    ASSERT_TRUE(parseSettings(R"({"name":"abcde","empty":"","seSwitch":"1"})", doc));
    const char* value = nullptr;
    ASSERT_TRUE(myUtils::readSettingString(doc, "name", &value));
    // All 15 bytes belong to the buffer (a sanitizer build checks the size).
    EXPECT_EQ(std::string(value, 15), std::string("abcde") + std::string(10, '\0'));
    delete[] value;
    // Three times a length of zero would be no bytes at all, yet value[0] must still be readable
    // as the terminator.
    ASSERT_TRUE(myUtils::readSettingString(doc, "empty", &value));
    EXPECT_EQ(value[0], '\0');
    delete[] value;
    ASSERT_TRUE(myUtils::readSettingString(doc, "seSwitch", &value));
    EXPECT_STREQ(value, "1");
    delete[] value;
}

TEST(SettingsText, MissingKeysAndOtherTypesAreRefusedLeavingTheOutputAlone) {
    rapidjson::Document doc;
    ASSERT_TRUE(parseSettings(R"({"bgmSwitch":0,"seSwitch":null,"list":["a"],"obj":{}})", doc));
    for (const char* key : {"bgmSwitch", "seSwitch", "list", "obj", "absent", "BGMSWITCH"}) {
        const char* untouched = "sentinel";
        const char* value = untouched;
        EXPECT_FALSE(myUtils::readSettingString(doc, key, &value)) << key;
        // Compares addresses, not characters, so even a new buffer holding the same text would
        // fail here.
        EXPECT_EQ(value, untouched);
    }
}

TEST(SettingsText, ReadsArraysOfStringsOnly) {
    rapidjson::Document doc;
    ASSERT_TRUE(parseSettings(R"({"tracks":["bgm1","bgm22"],"none":[],"mixed":["a",1],"one":"a"})", doc));
    const char** values = nullptr;
    int count = -1;
    ASSERT_TRUE(myUtils::readSettingStrings(doc, "tracks", &values, &count));
    // Has to stop the test on a mismatch, because values[1] is indexed next.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::string(values[1], 15), std::string("bgm22") + std::string(10, '\0'));
    EXPECT_STREQ(values[0], "bgm1");
    // Each string is its own allocation, so the elements are freed before the array that points to
    // them.
    for (int i = 0; i < count; ++i) {
        delete[] values[i];
    }
    delete[] values;

    // An empty array counts as success with a count of 0, unlike the refusals below.
    ASSERT_TRUE(myUtils::readSettingStrings(doc, "none", &values, &count));
    EXPECT_EQ(count, 0);
    delete[] values;

    for (const char* key : {"mixed", "one", "absent"}) {
        const char** untouched = nullptr;
        // Starts away from 0 to prove that a refused read resets the count itself.
        count = 7;
        EXPECT_FALSE(myUtils::readSettingStrings(doc, key, &untouched, &count)) << key;
        EXPECT_EQ(count, 0);
        EXPECT_EQ(untouched, nullptr);
    }
}

TEST(SettingsText, ReplacingMovesTheMemberLastAndKeepsTheOthers) {
    rapidjson::Document doc;
    ASSERT_TRUE(parseSettings(R"({ "bgmSwitch" : "0", "seSwitch":"0", "extra":{"n":[1,2]}, "last":"x" })", doc));
    std::string text;
    ASSERT_TRUE(myUtils::replaceSettingString(doc, "bgmSwitch", "1"));
    ASSERT_TRUE(myUtils::compactSettingsText(doc, &text));
    EXPECT_EQ(text, R"({"seSwitch":"0","extra":{"n":[1,2]},"last":"x","bgmSwitch":"1"})");
    // The second replacement goes behind the first, so bgmSwitch moves up one place.
    ASSERT_TRUE(myUtils::replaceSettingString(doc, "seSwitch", "1"));
    ASSERT_TRUE(myUtils::compactSettingsText(doc, &text));
    EXPECT_EQ(text, R"({"extra":{"n":[1,2]},"last":"x","bgmSwitch":"1","seSwitch":"1"})");
    // A key the file lacks is never added.
    EXPECT_FALSE(myUtils::replaceSettingString(doc, "newKey", "1"));
    ASSERT_TRUE(myUtils::compactSettingsText(doc, &text));
    EXPECT_EQ(text, R"({"extra":{"n":[1,2]},"last":"x","bgmSwitch":"1","seSwitch":"1"})");
}

TEST(SettingsText, ANumberBeyondADoubleIsNeverWrittenHalfway) {
    // It parses (as an infinity) but has no JSON form; the writer would stop
    // in the middle of the text.
    rapidjson::Document doc;
    ASSERT_TRUE(parseSettings(R"({"huge":-9989999999489901E299,"bgmSwitch":"0","seSwitch":"0"})", doc));
    ASSERT_TRUE(myUtils::replaceSettingString(doc, "bgmSwitch", "1"));
    std::string text = "untouched";
    // The output string is assigned only after the whole document has been written.
    EXPECT_FALSE(myUtils::compactSettingsText(doc, &text));
    EXPECT_EQ(text, "untouched");
}
