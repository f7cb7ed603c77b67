#pragma once
// A node that shows a picture: a whole picture file or a sprite frame of a sheet. Its content
// size is the picture's (untrimmed) size and its anchor is the centre. The picture is drawn
// through the canvas, tinted by the node's colour and opacity down the tree.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();                                          // no picture yet
    static Sprite* create(const std::string& file);                   // a picture file; null (reported) when missing
    static Sprite* createWithSpriteFrameName(const std::string& name);  // a frame of a loaded sheet; null when unknown
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);         // a frame in hand
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);  // part of a texture (texture pixels, top left origin)

    bool setTexture(const std::string& file);                         // shows another picture file (content size follows)
    void setSpriteFrame(SpriteFrame* frame);                          // shows a frame (content size follows)
    bool setSpriteFrame(const std::string& frameName);                // by name from the sprite-frame cache
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }      // null when no picture
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    void setTextureRect(const Rect& rect);                            // shows another part of the same texture

    void setFlippedX(bool on) { flipX_ = on; }                        // mirrored left to right
    void setFlippedY(bool on) { flipY_ = on; }                        // mirrored top to bottom
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Canvas& canvas, const DrawState& state) override;

protected:
    Sprite();
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false, flipY_ = false;
};

} // namespace engine
