#include "Utils/AdJsonParser.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <limits>

AdJsonParser* AdJsonParser::_instance = nullptr;

namespace {

// The member `key` of obj when it is present and a string, else null. A value
// of another JSON type counts as absent, as does null.
const rapidjson::Value* findString(const rapidjson::Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsString()) {
        return nullptr;
    }
    return &it->value;
}

// Texts are kept up to their first zero character, as a C string would end:
// a "\u0000" escape cannot smuggle a second part into a URL or file name.
std::string textOf(const rapidjson::Value& value) {
    return std::string(value.GetString());
}

}  // namespace

AdJsonParser* AdJsonParser::getInstance() {
    if (_instance == nullptr) {
        _instance = new AdJsonParser();
    }
    return _instance;
}

int32_t AdJsonParser::toInt(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Accumulate as a negative number so INT32_MIN fits; stop growing at the limit.
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 - (*p - '0');
        if (value < kLowest) {
            value = kLowest;
        }
    }
    if (!negative) {
        value = value == kLowest ? std::numeric_limits<int32_t>::max() : -value;
    }
    return static_cast<int32_t>(value);
}

bool AdJsonParser::parseJson(const char* text) {
    if (text == nullptr) {
        return false;
    }
    // The iterative parser reads the same grammar as the default one without
    // recursing per nesting level: an answer of a million "[" would otherwise
    // overflow the main thread's stack.
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text);
    if (doc.HasParseError() || !doc.IsObject()) {
        return false;
    }

    const rapidjson::Value* errCode = findString(doc, "err_code");
    if (errCode == nullptr) {
        return false;
    }
    _errCode = toInt(errCode->GetString());
    if (_errCode != 0) {
        return false;
    }

    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsObject()) {
        return false;
    }
    const rapidjson::Value* uuid = findString(data->value, "uuid");
    if (uuid == nullptr) {
        return false;
    }
    _uuid = textOf(*uuid);

    auto items = data->value.FindMember("items");
    if (items == data->value.MemberEnd() || !items->value.IsArray() || items->value.Empty() ||
        !items->value[0].IsObject()) {
        return false;
    }
    const rapidjson::Value& item = items->value[0];

    // Optional: an absent or null title or body keeps the one stored before.
    if (const rapidjson::Value* title = findString(item, "title")) {
        _title = textOf(*title);
    }
    if (const rapidjson::Value* body = findString(item, "body")) {
        _body = textOf(*body);
    }

    const rapidjson::Value* imgUrl = findString(item, "img_url");
    if (imgUrl == nullptr) {
        return false;
    }
    _imgUrl = textOf(*imgUrl);

    const rapidjson::Value* linkUrl = findString(item, "link_url");
    if (linkUrl == nullptr) {
        return false;
    }
    _linkUrl = textOf(*linkUrl);

    const rapidjson::Value* height = findString(item, "img_height");
    if (height == nullptr) {
        return false;
    }
    _imgHeight = toInt(height->GetString());

    const rapidjson::Value* width = findString(item, "img_width");
    if (width == nullptr) {
        return false;
    }
    _imgWidth = toInt(width->GetString());
    return true;
}
