#include "Utils/JsonParser.h"

#include <cstdio>
#include <optional>

#include "Utils/AtomicFile.h"
#include "Utils/GameAssert.h"
#include "Utils/Localizer.h"
#include "Utils/SettingsText.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

JsonParser* JsonParser::_thisPtr = nullptr;

namespace {

const char* const kSettingsFileName = "stringRes.json";

// The writable path already ends with a separator.
std::string workingCopyPath() {
    return engine::FileUtils::getInstance()->getWritableDir() + kSettingsFileName;
}

std::optional<std::string> shippedText() {
    return engine::FileUtils::getInstance()->readText(kSettingsFileName);
}

// Whether text is settings the game can start from: a JSON object with both
// switches as strings.
bool holdsBothSwitches(const std::string& text) {
    rapidjson::Document doc;
    if (!myUtils::parseSettings(text, doc)) {
        return false;
    }
    for (const char* key : {JSON_KEY_BGMSWITCH, JSON_KEY_SESWITCH}) {
        auto member = doc.FindMember(key);
        if (member == doc.MemberEnd() || !member->value.IsString()) {
            return false;
        }
    }
    return true;
}

// Puts the shipped settings into the writable directory unless a working
// copy is there. When the shipped file cannot be read or the copy cannot be
// written nothing is left behind, so no empty or partial copy lingers for
// later launches.
void provideWorkingCopy() {
    const std::string path = workingCopyPath();
    if (std::FILE* existing = std::fopen(path.c_str(), "r")) {
        std::fclose(existing);
        return;
    }
    auto shipped = shippedText();
    if (!shipped) {
        engine::log("JsonParser: the shipped %s cannot be read; no working copy made", kSettingsFileName);
        return;
    }
    if (!myUtils::replaceFileAtomically(path, shipped->data(), shipped->size())) {
        engine::log("JsonParser: cannot write %s; the settings will not be kept", path.c_str());
    }
}

// The text the settings start from. A working copy that does not parse or
// lacks a switch is replaced by the shipped copy, so one damaged file cannot
// stop every later launch; one the directory could not take is stood in for
// by the shipped text. When the shipped copy is no better, the working copy
// stays as it is and the callers' checks end the program.
std::string loadSettingsText() {
    const std::string path = workingCopyPath();
    std::optional<std::string> working = engine::FileUtils::getInstance()->readText(path);
    if (working && holdsBothSwitches(*working)) {
        return *working;
    }
    std::optional<std::string> shipped = shippedText();
    if (!shipped || !holdsBothSwitches(*shipped)) {
        return working ? *working : std::string();
    }
    if (!working) {
        engine::log("JsonParser: no working copy at %s; using the shipped settings", path.c_str());
        return *shipped;
    }
    const bool replaced = myUtils::replaceFileAtomically(path, shipped->data(), shipped->size());
    engine::log("JsonParser: %s does not parse or lacks a switch; %s", path.c_str(),
                replaced ? "replaced with the shipped copy" : "using the shipped copy (cannot write the file)");
    return *shipped;
}

}  // namespace

JsonParser* JsonParser::getInstance() {
    if (_thisPtr == nullptr) {
        _thisPtr = new JsonParser();
        // clang-format off
        GAME_ASSERT("Classes/Utils/JsonParser", myUtils::Localizer::getInstance()->isLocalized());
        // clang-format on
        provideWorkingCopy();
    }
    return _thisPtr;
}

std::string JsonParser::_getFileString() {
    if (_fileStr.empty()) {
        _fileStr = loadSettingsText();
        // clang-format off
        GAME_ASSERT("Classes/Utils/JsonParser", 0!=_fileStr.length());
        // clang-format on
    }
    return _fileStr;
}

bool JsonParser::getResString(const char* key, const char** out) {
    rapidjson::Document doc;
    return myUtils::parseSettings(_getFileString(), doc) && myUtils::readSettingString(doc, key, out);
}

bool JsonParser::setResString(const char* key, const char* value) {
    rapidjson::Document doc;
    return myUtils::parseSettings(_getFileString(), doc) && myUtils::replaceSettingString(doc, key, value) &&
           _writeJsonFile(doc);
}

bool JsonParser::_writeJsonFile(const rapidjson::Document& doc) {
    std::string text;
    if (!myUtils::compactSettingsText(doc, &text)) {
        return false;
    }
    const std::string path = workingCopyPath();
    if (!myUtils::replaceFileAtomically(path, text.data(), text.size())) {
        engine::log("JsonParser: cannot write %s", path.c_str());
        return false;
    }
    _fileStr = text;
    return true;
}

bool JsonParser::getResStrings(const char* key, const char*** strs, int* count) {
    *count = 0;
    rapidjson::Document doc;
    return myUtils::parseSettings(_getFileString(), doc) && myUtils::readSettingStrings(doc, key, strs, count);
}

void JsonParser::freeConstStrs(const char*** strs, int count) {
    const char** copies = *strs;
    for (int i = 0; i < count; ++i) {
        delete[] copies[i];
    }
    delete[] copies;
    *strs = nullptr;
}
