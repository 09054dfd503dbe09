#pragma once
// The house ad: asks the ad server for an ad description, downloads the
// picture it names into the writable directory's "ads/" folder, shows it
// (animated GIF or still picture) centred on the design area under a faint
// veil with a close button on its upper right corner, and announces it with
// "EvtAdLoaded". A tap anywhere but on the close button reports a click
// (r=1), opens the ad's link and closes the ad; the close button reports a
// dismissal (r=2) and closes it. The creator keeps the layer, calls loadAd()
// once and adds the layer on "EvtAdLoaded".

#include <memory>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class HttpResponse;
}

class DomesticAdLayer : public engine::ColorLayer {
public:
    // Auto-released; null when initialisation fails.
    static DomesticAdLayer* create();
    // DomesticAdLayer::create() as a plain layer.
    static engine::Layer* createLayer();

    // The veil over the design area and the touch listener that reports clicks.
    bool init() override;

    // Starts the load chain and returns at once: description, picture,
    // "EvtAdLoaded". Nothing is sent when no ad server is configured; any
    // failure on the way ends the chain silently (no ad).
    void loadAd();

    // The uuid of the accepted description ("" before).
    const std::string& getUUID() const { return _uuid; }

    // The file name of imageUrl's picture: the text after the URL's last "/"
    // (the whole URL without one; a query part stays in the name). An empty
    // name, "." and ".." become "picture", so the name is always one entry
    // of the folder it is put in.
    static std::string pictureFileName(const std::string& imageUrl);
    // Where the picture is stored: the writable directory's "ads/" folder
    // plus pictureFileName(imageUrl).
    static std::string picturePathFor(const std::string& imageUrl);

    // The request paths after the server's base address. The uuid keeps its
    // bytes, except those a URL cannot carry as they are (blanks, control
    // characters, "#", non-ASCII), which are percent-encoded.
    static std::string adRequestPath(int languageType);
    static std::string reportPath(const std::string& uuid, int result);

private:
    void _onDescription(const engine::HttpResponse& response);
    void _onPicture(const engine::HttpResponse& response);
    void _onClick();
    void _onClose();
    void _report(int result);

    std::string _uuid;
    // Expires with the layer: an answer that arrives after the creator let
    // the layer go is dropped without touching it.
    std::shared_ptr<char> _life = std::make_shared<char>();
};
