#include "Utils/SettingsText.h"

#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace myUtils {
namespace {

const char* copyValue(const rapidjson::Value& value) {
    const size_t length = value.GetStringLength();
    const size_t size = length > 0 ? 3 * length : 1;
    char* copy = new char[size]();
    std::memcpy(copy, value.GetString(), length);
    return copy;
}

}  // namespace

bool parseSettings(const std::string& text, rapidjson::Document& doc) {
    doc.Parse(text.c_str(), text.size());
    return !doc.HasParseError() && doc.IsObject();
}

bool readSettingString(const rapidjson::Document& doc, const char* key, const char** out) {
    auto member = doc.FindMember(key);
    if (member == doc.MemberEnd() || !member->value.IsString()) {
        return false;
    }
    *out = copyValue(member->value);
    return true;
}

bool readSettingStrings(const rapidjson::Document& doc, const char* key, const char*** strs, int* count) {
    *count = 0;
    auto member = doc.FindMember(key);
    if (member == doc.MemberEnd() || !member->value.IsArray()) {
        return false;
    }
    const auto array = member->value.GetArray();
    for (const auto& element : array) {
        if (!element.IsString()) {
            return false;
        }
    }
    const char** copies = new const char*[array.Size() > 0 ? array.Size() : 1];
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        copies[i] = copyValue(array[i]);
    }
    *strs = copies;
    *count = static_cast<int>(array.Size());
    return true;
}

bool replaceSettingString(rapidjson::Document& doc, const char* key, const char* value) {
    auto member = doc.FindMember(key);
    if (member == doc.MemberEnd()) {
        return false;
    }
    // EraseMember keeps the others in order (RemoveMember would move the
    // last one into the gap).
    doc.EraseMember(member);
    rapidjson::Value name(key, doc.GetAllocator());
    rapidjson::Value text(value, doc.GetAllocator());
    doc.AddMember(name, text, doc.GetAllocator());
    return true;
}

bool compactSettingsText(const rapidjson::Document& doc, std::string* text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    if (!doc.Accept(writer)) {
        return false;
    }
    text->assign(buffer.GetString(), buffer.GetSize());
    return true;
}

}  // namespace myUtils
