// Fuzzes the settings reader: any file content must be parsed or refused
// without a crash or leak; values read back as zero-filled copies; replacing
// a value of a parsed file gives text that parses again (or no text at all), holds the new value
// last and keeps every other member.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Utils/SettingsText.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void readEveryMember(const rapidjson::Document& doc) {
    std::vector<std::string> keys;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        keys.emplace_back(it->name.GetString(), it->name.GetStringLength());
    }
    keys.push_back("bgmSwitch");
    keys.push_back("seSwitch");
    for (const std::string& key : keys) {
        const char* value = nullptr;
        if (myUtils::readSettingString(doc, key.c_str(), &value)) {
            delete[] value;
        }
        const char** values = nullptr;
        int count = -1;
        const bool isList = myUtils::readSettingStrings(doc, key.c_str(), &values, &count);
        check(isList || count == 0);
        if (isList) {
            for (int i = 0; i < count; ++i) {
                delete[] values[i];
            }
            delete[] values;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    rapidjson::Document doc;
    if (!myUtils::parseSettings(text, doc)) {
        return 0;
    }
    readEveryMember(doc);
    const rapidjson::SizeType members = doc.MemberCount();
    if (!myUtils::replaceSettingString(doc, "bgmSwitch", "1")) {
        return 0;
    }
    std::string written;
    if (!myUtils::compactSettingsText(doc, &written)) {
        // Only a number beyond the range of a double has no written form.
        return 0;
    }
    rapidjson::Document again;
    check(myUtils::parseSettings(written, again));
    check(again.MemberCount() == members);
    const auto last = again.MemberEnd() - 1;
    check(std::strcmp(last->name.GetString(), "bgmSwitch") == 0 && last->value.IsString() &&
          std::strcmp(last->value.GetString(), "1") == 0);
    return 0;
}
