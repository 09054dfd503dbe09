#pragma once
// The settings file stringRes.json: one JSON object of string values kept in
// the writable directory. Values are read by key and replaced by key; every
// replacement rewrites the whole file.

#include <string>

#include <rapidjson/document.h>

// Keys of the two sound switches ("0" on, "1" off).
#define JSON_KEY_BGMSWITCH "bgmSwitch"
#define JSON_KEY_SESWITCH "seSwitch"

class JsonParser {
public:
    // The process-wide instance. The first call requires the language folder
    // to be set (Localizer::initLocalize, else the program ends) and, when the
    // writable directory has no stringRes.json yet, copies the shipped one
    // there (found through the search paths; nothing is written when it cannot
    // be read, and a copy that cannot be written is logged). Never destroyed.
    static JsonParser* getInstance();

    // On success *out is a new zero-filled buffer of 3 x the value's length
    // (at least 1 byte) holding the string value of key; the caller releases
    // it with delete[]. False, *out untouched, when the file does not parse,
    // its root is not an object, or key is absent or not a string.
    bool getResString(const char* key, const char** out);

    // Replaces the string value of an existing key (it then comes last) and
    // rewrites the file. False when the file does not parse, key is absent (it
    // is never added) or the file cannot be written; the file is then as
    // before.
    bool setResString(const char* key, const char* value);

    // For an array of strings: *count elements and *strs a new array of new
    // copies (as getResString), released with freeConstStrs. *count is set to
    // 0 first; false, *strs untouched, when the file does not parse, key is
    // absent, or its value is not an array of strings.
    bool getResStrings(const char* key, const char*** strs, int* count);

    // Releases what getResStrings returned.
    void freeConstStrs(const char*** strs, int count);

private:
    JsonParser() = default;

    // The working copy's text, read once. A copy that does not parse or lacks
    // one of the two switches is first replaced by the shipped copy (one log
    // line), and a copy that could not be made is stood in for by the shipped
    // text; the program ends when the text is still empty.
    std::string _getFileString();

    // Writes doc compactly to a temporary file beside the working copy and
    // renames it over the copy, so the copy is always whole; on success the
    // text becomes _fileStr. False, the copy untouched, when any step fails.
    bool _writeJsonFile(const rapidjson::Document& doc);

    std::string _fileStr;

    static JsonParser* _thisPtr;
};
