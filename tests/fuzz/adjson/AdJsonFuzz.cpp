// Fuzzes the ad description parser with what a server may answer: any body
// must be accepted or refused without a crash, leak or undefined behaviour.
// Parsing is repeatable (the same text gives the same verdict and members
// again), an accepted description has error code 0, and the picture's file
// name made from its image URL is one plain entry of the pictures folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DomesticAdLayer.h"
#include "Utils/AdJsonParser.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct Members {
    int32_t errCode, width, height;
    std::string uuid, title, body, imgUrl, linkUrl;
    bool operator==(const Members& o) const {
        return errCode == o.errCode && width == o.width && height == o.height && uuid == o.uuid && title == o.title &&
               body == o.body && imgUrl == o.imgUrl && linkUrl == o.linkUrl;
    }
};

Members members(const AdJsonParser& p) {
    return {p.getErrCode(), p.getImgWidth(), p.getImgHeight(), p.getUUID(),
            p.getTitle(),   p.getBody(),     p.getImgUrl(),    p.getLinkUrl()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The layer hands the body over as text ending at its first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    AdJsonParser* parser = AdJsonParser::getInstance();
    const bool accepted = parser->parseJson(text.c_str());
    const Members first = members(*parser);
    check(parser->parseJson(text.c_str()) == accepted);
    check(members(*parser) == first);
    if (!accepted) {
        return 0;
    }
    check(first.errCode == 0);
    const std::string name = DomesticAdLayer::pictureFileName(first.imgUrl);
    check(!name.empty() && name != "." && name != "..");
    check(name.find('/') == std::string::npos && name.find('\0') == std::string::npos);
    return 0;
}
