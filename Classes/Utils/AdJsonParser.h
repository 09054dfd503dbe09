#pragma once
// Reads the ad description the ad server answers with, decides whether it
// describes a usable ad and keeps what the house-ad layer needs: the ad's
// uuid, the picture's URL and stated size, and the link to follow. One
// process-wide instance, main thread only.
//
// A description is one JSON object:
//   {"err_code": "0",
//    "data": {"uuid": "...",
//             "items": [{"title": "...", "body": "...", "img_url": "http://...",
//                        "link_url": "http://...", "img_width": "300", "img_height": "250"}]}}
// Numbers travel as strings and convert as atoi does (leading blanks and a
// sign, digits up to the first other character, no digits gives 0).

#include <cstdint>
#include <string>

class AdJsonParser {
public:
    // The process-wide instance, created on first use; never destroyed.
    static AdJsonParser* getInstance();

    // Parses one zero-terminated description; true when it is accepted.
    // Members are replaced as the checks pass, so a rejected description may
    // already have replaced some of them (error code, uuid, title, body,
    // image URL, link URL, height). A null text is rejected.
    bool parseJson(const char* text);

    std::string getUUID() const { return _uuid; }
    std::string getImgUrl() const { return _imgUrl; }
    std::string getLinkUrl() const { return _linkUrl; }
    int32_t getImgWidth() const { return _imgWidth; }
    int32_t getImgHeight() const { return _imgHeight; }

    // Kept for inspection only; the game does not use them.
    int32_t getErrCode() const { return _errCode; }
    std::string getTitle() const { return _title; }
    std::string getBody() const { return _body; }

    // The number conversion used for the string members: atoi's reading, with
    // values beyond the 32-bit range held at its ends instead of overflowing.
    static int32_t toInt(const char* text);

private:
    AdJsonParser() = default;

    int32_t _errCode = 0;
    std::string _uuid;
    std::string _title;
    std::string _body;
    std::string _imgUrl;
    std::string _linkUrl;
    int32_t _imgWidth = 0;
    int32_t _imgHeight = 0;

    static AdJsonParser* _instance;
};
