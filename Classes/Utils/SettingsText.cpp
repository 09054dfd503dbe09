#include "Utils/SettingsText.h"

#include <cstring>
#include <utility>
#include <vector>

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

// Settings nest no deeper than this; the writer, which recurses, stays well
// within the stack below it.
const int kMaxSettingsDepth = 64;

// Whether no value of root lies more than limit levels deep (root is level 1).
bool withinDepth(const rapidjson::Value& root, int limit) {
    std::vector<std::pair<const rapidjson::Value*, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (depth > limit) {
            return false;
        }
        if (value->IsObject()) {
            for (const auto& member : value->GetObject()) {
                pending.emplace_back(&member.value, depth + 1);
            }
        } else if (value->IsArray()) {
            for (const auto& element : value->GetArray()) {
                pending.emplace_back(&element, depth + 1);
            }
        }
    }
    return true;
}

}  // namespace

bool parseSettings(const std::string& text, rapidjson::Document& doc) {
    // Iterative: the default recursive parse runs out of stack on a damaged
    // file nested a million deep, at every launch.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    return !doc.HasParseError() && doc.IsObject() && withinDepth(doc, kMaxSettingsDepth);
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
