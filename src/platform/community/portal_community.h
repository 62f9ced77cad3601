#pragma once

#include <memory>

namespace Platform {

/// The web portal's community plug-in: a floating widget over the game, which leads to the portal's own screens of
/// articles and comments. The game only places the widget and opens the plug-in; everything inside is the portal's.
class PortalCommunity {
public:
    enum class Side { Left, Right };

    /// The plug-in of the platform that the game runs on, or the one a test put in its place.
    static PortalCommunity& Shared();
    /// For tests: receives the calls in the platform's place. An empty one brings the platform's back.
    static void Replace(std::shared_ptr<PortalCommunity> replacement);

    virtual ~PortalCommunity() = default;

    /// Where the widget first appears, in design units from the lower left corner.
    virtual void SetWidgetStartPosition(float x, float y) = 0;
    /// The widget against one edge, at a fraction of the screen's height from its bottom.
    virtual void SetWidgetStartPosition(Side side, float heightRatio) = 0;
    /// The plug-in's home screen, over the game. False when the platform has no plug-in.
    virtual bool OpenHome() = 0;
    /// One article of the plug-in's board, over the game. False when the platform has no plug-in.
    virtual bool OpenArticle(int64_t articleId) = 0;
};

/// A desktop has no plug-in: every call is let go, and the first one says so in the log.
class PortalCommunityDesktop final : public PortalCommunity {
public:
    void SetWidgetStartPosition(float, float) override { TellMissing(); }
    void SetWidgetStartPosition(Side, float) override { TellMissing(); }
    bool OpenHome() override {
        TellMissing();
        return false;
    }
    bool OpenArticle(int64_t) override {
        TellMissing();
        return false;
    }

private:
    void TellMissing();

    bool told = false;
};

}
