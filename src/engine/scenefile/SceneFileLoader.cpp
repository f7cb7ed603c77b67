/*
 * Turns JSON scene files into node trees and timeline data, reporting a problem as one line of
 * text with its place. A request by file name goes through documentFor, which finds the file, has
 * parseDocument check it and caches the result by full path; buildFrom then runs a Builder over
 * that JSON to make a fresh tree. Timeline data is checked while parsing and shared, whereas nodes
 * are checked at each build. A node that names another scene file leads back through loadNested
 * into the same steps, with the names of the files under construction on one shared stack.
 */
#include "engine/scenefile/SceneFileLoader.h"

#include <picojson.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/core/SceneRunner.h"
#include "engine/core/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/scenefile/Timeline.h"
#include "engine/scenefile/TimelineData.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The count includes the outermost file, so 16 allows that file and 15 levels below it.
constexpr int kMaxNesting = 16;      // scene files inside scene files
// Depth starts at 0 on a file's root, so levels 0 to 64 pass and the next one is refused. A nested
// file starts again at 0.
constexpr int kMaxDepth = 64;        // node depth within one file
constexpr int kMaxFrame = 1000000;   // about four and a half hours at 60 frames a second

// The parsed form of one file, kept apart from the nodes so that one parse serves many builds. The
// root value holds the file's whole top object, with the node tree under its "root" key, and the
// timeline is null when the file has none.
struct Document {
    picojson::value root;
    std::shared_ptr<TimelineData> timeline;
};

// The map is allocated once and not freed, so it can still be used while other static objects are
// being destroyed at exit.
std::map<std::string, std::shared_ptr<Document>>& cache() {
    static auto* documents = new std::map<std::string, std::shared_ptr<Document>>();
    return *documents;
}

std::string& lastErrorText() {
    static std::string text;
    return text;
}

// Thrown to leave the recursion from whatever depth it has reached. The catcher joins the two
// parts, as in "root.children[0].percent: must lie between 0 and 100".
struct BuildError {
    std::string place, what;
};

// Builds the tree of one file, checking each value as it is applied. A nested file gets its own
// Builder, which works on the same loading stack so that cycles across files are seen.
class Builder {
public:
    Builder(const std::string& file, std::vector<std::string>& loading) : file_(file), loading_(loading) {}

    // Makes the node, applies the shared properties, then recurses into the children in list
    // order. The place string grows with the recursion, so the second child of the root is
    // reported as "root.children[1]".
    Node* node(const picojson::value& v, const std::string& place, int depth) {
        if (depth > kMaxDepth) throw BuildError{place, "nodes nested deeper than " + std::to_string(kMaxDepth)};
        if (!v.is<picojson::object>()) throw BuildError{place, "a node must be an object"};
        const picojson::object& o = v.get<picojson::object>();
        std::string type = text(o, "type", place, "Node");
        // The RefPtr owns the half-built node, so an exception from a property or a child lets go
        // of it during unwinding.
        RefPtr<Node> n = make(type, o, place);
        common(n, o, place);
        if (const picojson::value* children = find(o, "children")) {
            if (!children->is<picojson::array>()) throw BuildError{place + ".children", "must be a list of nodes"};
            const auto& list = children->get<picojson::array>();
            for (size_t i = 0; i < list.size(); ++i) {
                std::string at = place + ".children[" + std::to_string(i) + "]";
                Node* child = node(list[i], at, depth + 1);
                n->addChild(child);
            }
        }
        // The RefPtr gives up its reference on return. This extra retain, handed to the
        // autorelease pool, keeps the node alive long enough for the caller to attach or retain
        // it.
        n->retain();
        n->autorelease();
        return n.get();
    }

private:
    // The pointer leads into the document's own map, so it is good only while that document lives.
    // A key holding JSON null counts as present, which makes the typed readers below refuse it
    // instead of using their default.
    static const picojson::value* find(const picojson::object& o, const char* key) {
        auto it = o.find(key);
        return it == o.end() ? nullptr : &it->second;
    }

    std::string text(const picojson::object& o, const char* key, const std::string& place, const std::string& def) {
        const picojson::value* v = find(o, key);
        if (!v) return def;
        if (!v->is<std::string>()) throw BuildError{place + "." + key, "must be a text"};
        return v->get<std::string>();
    }

    // Both limits are inclusive and are tested before any caller narrows the result to a float,
    // int or uint8_t, where a value out of range would be undefined. The default is returned
    // without a range check.
    double number(const picojson::object& o, const char* key, const std::string& place, double def, double lo = -1e9, double hi = 1e9) {
        const picojson::value* v = find(o, key);
        if (!v) return def;
        if (!v->is<double>() || !std::isfinite(v->get<double>())) throw BuildError{place + "." + key, "must be a number"};
        double d = v->get<double>();
        if (d < lo || d > hi) throw BuildError{place + "." + key, "must lie between " + fmt(lo) + " and " + fmt(hi)};
        return d;
    }

    // The %g format keeps limits short in messages: 1000 prints as "1000", where std::to_string
    // would give "1000.000000", and 1e9 prints as "1e+09".
    static std::string fmt(double d) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", d);
        return buf;
    }

    bool flag(const picojson::object& o, const char* key, const std::string& place, bool def) {
        const picojson::value* v = find(o, key);
        if (!v) return def;
        if (!v->is<bool>()) throw BuildError{place + "." + key, "must be true or false"};
        return v->get<bool>();
    }

    // [a, b] (or [a, b, c]) of numbers
    std::vector<float> numbers(const picojson::value& v, size_t count, const std::string& place, const char* shape) {
        if (!v.is<picojson::array>()) throw BuildError{place, std::string("must be ") + shape};
        const auto& a = v.get<picojson::array>();
        if (a.size() != count) throw BuildError{place, std::string("must be ") + shape};
        std::vector<float> out;
        for (const auto& x : a) {
            if (!x.is<double>() || !std::isfinite(x.get<double>()) || std::fabs(x.get<double>()) > 1e9)
                throw BuildError{place, std::string("must be ") + shape};
            out.push_back(static_cast<float>(x.get<double>()));
        }
        return out;
    }

    // Returns false and leaves x and y as they were when the key is absent, so callers may use
    // them only after a true result. A key that is present but malformed throws.
    bool pair(const picojson::object& o, const char* key, const std::string& place, float& x, float& y) {
        const picojson::value* v = find(o, key);
        if (!v) return false;
        std::vector<float> p = numbers(*v, 2, place + "." + key, "[x, y]");
        x = p[0];
        y = p[1];
        return true;
    }

    Color3B color(const picojson::object& o, const char* key, const std::string& place, const Color3B& def) {
        const picojson::value* v = find(o, key);
        if (!v) return def;
        std::vector<float> c = numbers(*v, 3, place + "." + key, "[r, g, b] with values 0 to 255");
        // The range must be checked before the casts below, since converting a float outside 0 to
        // 255 to uint8_t is undefined. Fractions are cut off, so 127.9 becomes 127.
        for (float x : c) {
            if (x < 0 || x > 255) throw BuildError{place + "." + key, "must be [r, g, b] with values 0 to 255"};
        }
        return Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
    }

    PictureSource source(const picojson::object& o, const std::string& place) {
        std::string s = text(o, "source", place, "file");
        if (s == "file") return PictureSource::file;
        if (s == "frame") return PictureSource::frame;
        throw BuildError{place + ".source", "must be \"file\" or \"frame\""};
    }

    // Creates the node for a type and reads the properties that belong to that type alone; common
    // handles the rest afterwards. An unknown type falls through to the throw at the end.
    RefPtr<Node> make(const std::string& type, const picojson::object& o, const std::string& place) {
        // Read before the type is looked at, so a bad "source" is an error even on a node that
        // shows no picture.
        PictureSource src = source(o, place);
        if (type == "Node") return RefPtr<Node>(Node::create());
        if (type == "Layer") return RefPtr<Node>(Layer::create());
        if (type == "Sprite") {
            Sprite* s = Sprite::create();
            std::string pic = text(o, "picture", place, "");
            if (!pic.empty()) {
                // A frame that cannot be loaded leaves the sprite without a picture and the build
                // goes on; a missing picture is not a malformed file.
                if (SpriteFrame* f = SpriteFrame::load(pic, src)) s->setSpriteFrame(f);
            }
            s->setFlippedX(flag(o, "flipX", place, false));
            s->setFlippedY(flag(o, "flipY", place, false));
            return RefPtr<Node>(s);
        }
        if (type == "ImageView") {
            ImageView* v = ImageView::create();
            std::string pic = text(o, "picture", place, "");
            if (!pic.empty()) v->loadTexture(pic, src);
            std::string fit = text(o, "fit", place, "stretch");
            if (fit == "crop") v->setFit(ImageView::Fit::crop);
            else if (fit != "stretch") throw BuildError{place + ".fit", "must be \"stretch\" or \"crop\""};
            return RefPtr<Node>(v);
        }
        if (type == "Button") {
            Button* b = Button::create();
            b->loadTextures(text(o, "normal", place, ""), text(o, "pressed", place, ""), text(o, "disabled", place, ""), src);
            b->setTitleText(text(o, "title", place, ""));
            b->setTitleFontSize(static_cast<float>(number(o, "titleSize", place, 24, 1, 1000)));
            b->setTitleColor(color(o, "titleColor", place, Color3B::white()));
            return RefPtr<Node>(b);
        }
        if (type == "CheckBox") {
            CheckBox* c = CheckBox::create();
            c->loadTextures(text(o, "background", place, ""), text(o, "cross", place, ""), text(o, "backgroundDisabled", place, ""),
                            text(o, "crossDisabled", place, ""), src);
            c->setSelected(flag(o, "selected", place, false));
            return RefPtr<Node>(c);
        }
        if (type == "Text") {
            Text* t = Text::create();
            t->setFontName(text(o, "font", place, ""));
            t->setFontSize(static_cast<float>(number(o, "fontSize", place, 24, 1, 1000)));
            Color3B c = color(o, "textColor", place, Color3B::white());
            t->setTextColor(Color4B(c, static_cast<uint8_t>(number(o, "textOpacity", place, 255, 0, 255))));
            std::string align = text(o, "align", place, "left");
            if (align == "left") t->setTextHorizontalAlignment(TextHAlign::left);
            else if (align == "center") t->setTextHorizontalAlignment(TextHAlign::center);
            else if (align == "right") t->setTextHorizontalAlignment(TextHAlign::right);
            else throw BuildError{place + ".align", "must be \"left\", \"center\" or \"right\""};
            std::string valign = text(o, "vAlign", place, "top");
            if (valign == "top") t->setTextVerticalAlignment(TextVAlign::top);
            else if (valign == "center") t->setTextVerticalAlignment(TextVAlign::center);
            else if (valign == "bottom") t->setTextVerticalAlignment(TextVAlign::bottom);
            else throw BuildError{place + ".vAlign", "must be \"top\", \"center\" or \"bottom\""};
            float w = 0, h = 0;
            // Negative sides are raised to zero here, unlike "size" in common, which refuses them:
            // an area of [-5, 20] becomes 0 by 20.
            if (pair(o, "area", place, w, h)) t->setTextAreaSize(Size(std::max(0.0f, w), std::max(0.0f, h)));
            t->setString(text(o, "text", place, ""));
            return RefPtr<Node>(t);
        }
        if (type == "BitmapFontLabel") {
            BitmapFontLabel* l = BitmapFontLabel::create();
            l->setString(text(o, "text", place, ""));
            std::string font = text(o, "font", place, "");
            // The font is the one property this type cannot do without, so its absence is an error
            // and not a default.
            if (font.empty()) throw BuildError{place + ".font", "a bitmap-font label needs its .fnt file"};
            l->setFntFile(font);
            return RefPtr<Node>(l);
        }
        if (type == "LoadingBar") {
            LoadingBar* b = LoadingBar::create();
            std::string pic = text(o, "picture", place, "");
            if (!pic.empty()) b->loadTexture(pic, src);
            b->setPercent(static_cast<float>(number(o, "percent", place, 100, 0, 100)));
            std::string dir = text(o, "direction", place, "left");
            if (dir == "left") b->setDirection(LoadingBar::Direction::left);
            else if (dir == "right") b->setDirection(LoadingBar::Direction::right);
            else throw BuildError{place + ".direction", "must be \"left\" or \"right\""};
            return RefPtr<Node>(b);
        }
        // A ScrollList is a Layout, so both share the background and clipping code. They differ in
        // the clipping default, which is on for a ScrollList and off for a Layout, and in the
        // scroll direction.
        if (type == "Layout" || type == "ScrollList") {
            Layout* l = type == "Layout" ? Layout::create() : ScrollList::create();
            std::string bg = text(o, "background", place, "none");
            if (bg == "solid") l->setBackgroundColorType(Layout::Background::solid);
            else if (bg != "none") throw BuildError{place + ".background", "must be \"none\" or \"solid\""};
            l->setBackgroundColor(color(o, "backgroundColor", place, Color3B::white()));
            l->setBackgroundColorOpacity(static_cast<uint8_t>(number(o, "backgroundOpacity", place, 255, 0, 255)));
            l->setClippingEnabled(flag(o, "clipping", place, type == "ScrollList"));
            if (auto* list = dynamic_cast<ScrollList*>(l)) {
                std::string dir = text(o, "direction", place, "vertical");
                if (dir == "vertical") list->setDirection(ScrollList::Direction::vertical);
                else if (dir == "horizontal") list->setDirection(ScrollList::Direction::horizontal);
                else if (dir == "both") list->setDirection(ScrollList::Direction::both);
                else throw BuildError{place + ".direction", "must be \"vertical\", \"horizontal\" or \"both\""};
            }
            return RefPtr<Node>(l);
        }
        if (type == "SceneFile") {
            std::string nested = text(o, "file", place, "");
            if (nested.empty()) throw BuildError{place + ".file", "a nested scene file needs its file name"};
            // The stack holds the names of the files now being built, outermost first. If a.csb
            // contains b.csb, the stack is a.csb, b.csb while b.csb is built, and a node in it
            // naming a.csb is refused. Names are compared as written; a cycle that spells a name
            // in different ways ends at the nesting limit below.
            if (std::find(loading_.begin(), loading_.end(), nested) != loading_.end())
                throw BuildError{place + ".file", "'" + nested + "' contains itself"};
            if (loading_.size() >= static_cast<size_t>(kMaxNesting)) throw BuildError{place + ".file", "scene files nested too deeply"};
            // The reason for a failure is logged by loadNested under the inner file's name. The
            // error thrown here then makes the outer build fail too, so no tree comes back with a
            // part left out.
            Node* inner = loadNested(nested);
            if (!inner) throw BuildError{place + ".file", "'" + nested + "' could not be loaded"};
            return RefPtr<Node>(inner);
        }
        throw BuildError{place + ".type", "unknown node type '" + type + "'"};
    }

    // Applies the properties shared by all node types, after make. Defaults are read from the node
    // itself, so an absent key keeps what the type set up. That matters for a "SceneFile" node,
    // which is the nested file's own root: it keeps its name, opacity and so on unless the outer
    // file states them.
    void common(Node* n, const picojson::object& o, const std::string& place) {
        n->setName(text(o, "name", place, n->getName()));
        // The limits are those of a 32-bit int, so the cast cannot overflow.
        n->setTag(static_cast<int>(number(o, "tag", place, n->getTag(), -2147483648.0, 2147483647.0)));
        float x = 0, y = 0;
        if (pair(o, "size", place, x, y)) {
            if (x < 0 || y < 0) throw BuildError{place + ".size", "must not be negative"};
            n->setContentSize(Size(x, y));
        }
        if (pair(o, "anchor", place, x, y)) n->setAnchorPoint(Vec2(x, y));
        if (pair(o, "position", place, x, y)) n->setPosition(x, y);
        // One number scales both axes and a pair sets them separately. Without the key the scale
        // is left alone, so a nested root keeps its own.
        if (const picojson::value* s = find(o, "scale")) {
            if (s->is<double>()) {
                double d = number(o, "scale", place, 1);
                n->setScale(static_cast<float>(d));
            } else {
                std::vector<float> p = numbers(*s, 2, place + ".scale", "a number or [x, y]");
                n->setScaleX(p[0]);
                n->setScaleY(p[1]);
            }
        }
        n->setRotation(static_cast<float>(number(o, "rotation", place, n->getRotation())));
        n->setVisible(flag(o, "visible", place, n->isVisible()));
        n->setOpacity(static_cast<uint8_t>(number(o, "opacity", place, n->getOpacity(), 0, 255)));
        n->setColor(color(o, "color", place, n->getColor()));
        n->setLocalZOrder(static_cast<int>(number(o, "z", place, n->getLocalZOrder(), -1e6, 1e6)));
        // Each default is read just before its own setter runs, so the one for "bright" reflects
        // the state after setEnabled. Keep this order. On a node that is not a Widget these keys
        // pass the check below but are not read.
        if (auto* w = dynamic_cast<Widget*>(n)) {
            w->setTouchEnabled(flag(o, "touchEnabled", place, w->isTouchEnabled()));
            w->setSwallowTouches(flag(o, "swallow", place, w->isSwallowTouches()));
            w->setEnabled(flag(o, "enabled", place, w->isEnabled()));
            w->setBright(flag(o, "bright", place, w->isBright()));
        }
        // One list covers all types, so a key that belongs to another type is accepted and has no
        // effect. A property added to make or common must be added here as well, or files using it
        // are refused.
        static const std::set<std::string> known = {
            "type", "name", "tag", "position", "anchor", "size", "scale", "rotation", "visible", "opacity", "color", "z",
            "children", "touchEnabled", "swallow", "enabled", "bright", "picture", "source", "flipX", "flipY", "normal",
            "pressed", "disabled", "title", "titleSize", "titleColor", "background", "cross", "backgroundDisabled",
            "crossDisabled", "selected", "text", "font", "fontSize", "textColor", "textOpacity", "align", "vAlign", "area",
            "percent", "direction", "backgroundColor", "backgroundOpacity", "clipping", "file", "fit"};
        for (const auto& kv : o) {
            // Keys such as "_note" are skipped at any node. An empty key does not count as a note
            // and is refused as unknown.
            if (!kv.first.empty() && kv.first[0] == '_') continue;  // notes for people
            if (!known.count(kv.first)) throw BuildError{place + "." + kv.first, "unknown property"};
        }
    }

    // Defined further down because it needs documentFor and buildFrom, and buildFrom in turn needs
    // the complete Builder.
    Node* loadNested(const std::string& nested);

    std::string file_;
    // A reference to the shared stack, not a copy; buildFrom pushes and pops the names.
    std::vector<std::string>& loading_;
};

// --- timelines ---

std::shared_ptr<TimelineData> readTimeline(const picojson::value& v, const std::string& file) {
    using P = TimelineData::Property;
    if (!v.is<picojson::object>()) throw BuildError{"timeline", "must be an object"};
    const picojson::object& o = v.get<picojson::object>();
    auto data = std::make_shared<TimelineData>();
    data->file = file;
    // Accepts whole numbers from 0 to kMaxFrame, so 12 passes and 12.5 or -1 does not. The range
    // check also makes the cast to int exact.
    auto frameOf = [](const picojson::value& x, const std::string& place) {
        if (!x.is<double>() || x.get<double>() < 0 || x.get<double>() > kMaxFrame || std::floor(x.get<double>()) != x.get<double>())
            throw BuildError{place, "must be a whole frame number 0 to " + std::to_string(kMaxFrame)};
        return static_cast<int>(x.get<double>());
    };
    auto it = o.find("lastFrame");
    if (it == o.end()) throw BuildError{"timeline.lastFrame", "missing (the last frame of the animation)"};
    data->lastFrame = frameOf(it->second, "timeline.lastFrame");
    if ((it = o.find("clips")) != o.end()) {
        if (!it->second.is<picojson::object>()) throw BuildError{"timeline.clips", "must map names to [first, last]"};
        for (const auto& kv : it->second.get<picojson::object>()) {
            std::string place = "timeline.clips." + kv.first;
            if (!kv.second.is<picojson::array>() || kv.second.get<picojson::array>().size() != 2)
                throw BuildError{place, "must be [first, last]"};
            int a = frameOf(kv.second.get<picojson::array>()[0], place);
            int b = frameOf(kv.second.get<picojson::array>()[1], place);
            // Equal ends are fine: [5, 5] is a clip of one frame.
            if (b < a) throw BuildError{place, "the last frame comes before the first"};
            data->clips[kv.first] = {a, b};
        }
    }
    if ((it = o.find("tracks")) != o.end()) {
        if (!it->second.is<picojson::array>()) throw BuildError{"timeline.tracks", "must be a list"};
        const auto& tracks = it->second.get<picojson::array>();
        for (size_t i = 0; i < tracks.size(); ++i) {
            std::string place = "timeline.tracks[" + std::to_string(i) + "]";
            if (!tracks[i].is<picojson::object>()) throw BuildError{place, "must be an object"};
            const picojson::object& t = tracks[i].get<picojson::object>();
            TimelineData::Track track;
            auto f = t.find("node");
            // The node path is optional; without it the track keeps the value it was constructed
            // with.
            if (f != t.end()) {
                if (!f->second.is<std::string>()) throw BuildError{place + ".node", "must be a text (a path of names)"};
                track.node = f->second.get<std::string>();
            }
            f = t.find("property");
            if (f == t.end() || !f->second.is<std::string>()) throw BuildError{place + ".property", "missing"};
            static const std::map<std::string, P> names = {{"visible", P::visible}, {"position", P::position}, {"scale", P::scale},
                                                           {"rotation", P::rotation}, {"opacity", P::opacity}, {"color", P::color},
                                                           {"picture", P::picture}};
            auto pn = names.find(f->second.get<std::string>());
            if (pn == names.end()) throw BuildError{place + ".property", "unknown property '" + f->second.get<std::string>() + "'"};
            track.property = pn->second;
            f = t.find("keys");
            if (f == t.end() || !f->second.is<picojson::array>()) throw BuildError{place + ".keys", "must be a list of keyframes"};
            const auto& keys = f->second.get<picojson::array>();
            // An empty list passes, so a track can come out with no keys at all.
            for (size_t k = 0; k < keys.size(); ++k) {
                std::string at = place + ".keys[" + std::to_string(k) + "]";
                if (!keys[k].is<picojson::object>()) throw BuildError{at, "must be {\"frame\": n, \"value\": ...}"};
                const picojson::object& key = keys[k].get<picojson::object>();
                TimelineData::Key out;
                auto kf = key.find("frame");
                if (kf == key.end()) throw BuildError{at + ".frame", "missing"};
                out.frame = frameOf(kf->second, at + ".frame");
                auto ease = key.find("ease");
                if (ease != key.end()) {
                    if (!ease->second.is<std::string>() || (ease->second.get<std::string>() != "linear" && ease->second.get<std::string>() != "step"))
                        throw BuildError{at + ".ease", "must be \"linear\" or \"step\""};
                    // Set before the value is read, because visible and picture keys overrule it
                    // further down.
                    out.step = ease->second.get<std::string>() == "step";
                }
                auto kv = key.find("value");
                if (kv == key.end()) throw BuildError{at + ".value", "missing"};
                const picojson::value& val = kv->second;
                // Both helpers write straight into the key being filled, so they must run before
                // it is moved into the track. The count n matches the property: two for position
                // and scale, three for color.
                auto nums = [&](size_t n, const char* shape) {
                    if (!val.is<picojson::array>() || val.get<picojson::array>().size() != n) throw BuildError{at + ".value", shape};
                    for (size_t j = 0; j < n; ++j) {
                        const auto& x = val.get<picojson::array>()[j];
                        if (!x.is<double>() || !std::isfinite(x.get<double>()) || std::fabs(x.get<double>()) > 1e9)
                            throw BuildError{at + ".value", shape};
                        out.v[j] = static_cast<float>(x.get<double>());
                    }
                };
                auto one = [&](double lo, double hi, const char* shape) {
                    if (!val.is<double>() || !std::isfinite(val.get<double>()) || val.get<double>() < lo || val.get<double>() > hi)
                        throw BuildError{at + ".value", shape};
                    out.v[0] = static_cast<float>(val.get<double>());
                };
                switch (track.property) {
                    case P::visible:
                        if (!val.is<bool>()) throw BuildError{at + ".value", "must be true or false"};
                        out.on = val.get<bool>();
                        // There is nothing between true and false to blend, so the key steps even
                        // when the file says "linear". Pictures are treated the same way.
                        out.step = true;
                        break;
                    case P::position: nums(2, "must be [x, y]"); break;
                    case P::scale:
                        // A single number is copied to both axes, so 2 is stored as 2, 2, and
                        // readers of the key need not know which form the file used.
                        if (val.is<double>()) { one(-1e6, 1e6, "must be a number or [x, y]"); out.v[1] = out.v[0]; }
                        else nums(2, "must be a number or [x, y]");
                        break;
                    case P::rotation: one(-1e9, 1e9, "must be degrees"); break;
                    case P::opacity: one(0, 255, "must be 0 to 255"); break;
                    case P::color:
                        nums(3, "must be [r, g, b] with values 0 to 255");
                        for (int j = 0; j < 3; ++j) {
                            if (out.v[j] < 0 || out.v[j] > 255) throw BuildError{at + ".value", "must be [r, g, b] with values 0 to 255"};
                        }
                        break;
                    case P::picture: {
                        if (!val.is<std::string>()) throw BuildError{at + ".value", "must be a picture name"};
                        out.picture = val.get<std::string>();
                        auto src = key.find("source");
                        if (src != key.end()) {
                            if (!src->second.is<std::string>() || (src->second.get<std::string>() != "file" && src->second.get<std::string>() != "frame"))
                                throw BuildError{at + ".source", "must be \"file\" or \"frame\""};
                            out.source = src->second.get<std::string>() == "frame" ? PictureSource::frame : PictureSource::file;
                        }
                        out.step = true;
                        break;
                    }
                }
                // Frames must rise strictly: 0, 10, 20 passes, while 0, 10, 10 is refused. Two
                // neighbouring keys are thus at least one frame apart. The first key has nothing
                // to be compared with, hence the test for an empty list.
                if (!track.keys.empty() && out.frame <= track.keys.back().frame)
                    throw BuildError{at + ".frame", "keyframes must come in increasing frame order"};
                track.keys.push_back(std::move(out));
            }
            data->tracks.push_back(std::move(track));
        }
    }
    return data;
}

// Returns null with the reason in error, or a document whose top value is an object with a "root"
// entry and whose timeline, if present, has been checked. The nodes are not looked at here. A bad
// timeline refuses the whole file, even for callers who want just the tree.
std::shared_ptr<Document> parseDocument(const std::string& json, const std::string& name, std::string& error) {
    auto doc = std::make_shared<Document>();
    std::string parseError;
    try {
        parseError = picojson::parse(doc->root, json);
    } catch (const std::exception& e) {  // the parser throws on numbers too large for a double
        parseError = e.what();
    }
    if (!parseError.empty()) {
        // The parser's message can end in a line break, which would split the single line that the
        // report has to fit on.
        std::string msg = parseError;
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == '\r')) msg.pop_back();
        error = "not valid JSON: " + msg;
        return nullptr;
    }
    if (!doc->root.is<picojson::object>()) {
        error = "the file must hold an object with \"root\"";
        return nullptr;
    }
    const picojson::object& o = doc->root.get<picojson::object>();
    // The marker is optional, but when present it must match.
    auto format = o.find("format");
    if (format != o.end() && (!format->second.is<std::string>() || format->second.get<std::string>() != "zururiva-scene")) {
        error = "format: must be \"zururiva-scene\"";
        return nullptr;
    }
    // buildFrom relies on this check: it fetches "root" with at(), whose out_of_range exception
    // its catch of BuildError would not take.
    if (o.find("root") == o.end()) {
        error = "root: missing (the top node of the file)";
        return nullptr;
    }
    auto t = o.find("timeline");
    if (t != o.end()) {
        try {
            doc->timeline = readTimeline(t->second, name);
        } catch (const BuildError& e) {
            error = e.place + ": " + e.what;
            return nullptr;
        }
    }
    return doc;
}

// Shared by the outermost build and those nested in it, and back to its earlier height when each
// of them ends.
std::vector<std::string>& loadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

// Returns the cached document or reads and caches it. Failures are not cached, so a missing or bad
// file is tried again at the next request. The caller shares ownership, which keeps the document
// alive even if the cache is cleared meanwhile.
std::shared_ptr<Document> documentFor(const std::string& file, std::string& error) {
    std::string full = FileUtils::shared().findFullPath(file);
    if (full.empty()) {
        error = "not found in the search paths";
        return nullptr;
    }
    // The key is the full path, so two names that resolve to the same file share one document. Its
    // timeline carries the name used in the request that first read it.
    auto it = cache().find(full);
    if (it != cache().end()) return it->second;
    std::string json;
    if (!FileUtils::shared().readFile(full, json)) {  // reported by the read
        error = "cannot be read";
        return nullptr;
    }
    auto doc = parseDocument(json, file, error);
    if (doc) cache()[full] = doc;
    return doc;
}

// Builds one tree from a checked document, returning null with error set when a node is malformed.
// The same document can fail here each time, since nodes are not checked when it is cached.
Node* buildFrom(const Document& doc, const std::string& name, std::string& error) {
    std::vector<std::string>& loading = loadingStack();
    // Must come before the build, so that a file naming itself finds its own name on the stack.
    loading.push_back(name);
    Node* root = nullptr;
    try {
        Builder b(name, loading);
        root = b.node(doc.root.get<picojson::object>().at("root"), "root", 0);
    } catch (const BuildError& e) {
        error = e.place + ": " + e.what;
        root = nullptr;
    }
    // Reached after success and after a BuildError alike. A name left behind would make later
    // files that nest this one fail as containing themselves.
    loading.pop_back();
    return root;
}

// The middle step of the recursion from make through buildFrom to a new Builder. The detail goes
// to the log here because the caller gets nothing but null.
Node* Builder::loadNested(const std::string& nested) {
    std::string error;
    auto doc = documentFor(nested, error);
    if (!doc) {
        Log::error("scene file", nested, error);
        return nullptr;
    }
    Node* n = buildFrom(*doc, nested, error);
    if (!n) Log::error("scene file", nested, error);
    return n;
}

} // namespace

// On failure the text for lastError is set and the problem is logged, as missing when there is no
// document and as an error when the nodes could not be built. A good load clears the text.
Node* SceneFileLoader::load(const std::string& file) {
    std::string error;
    auto doc = documentFor(file, error);
    Node* n = doc ? buildFrom(*doc, file, error) : nullptr;
    if (!n) {
        lastErrorText() = "scene file: " + file + ": " + error;
        if (doc) Log::error("scene file", file, error);
        else Log::missing("scene file", file, error);
        return nullptr;
    }
    lastErrorText().clear();
    return n;
}

// Null has two meanings: with a bad or missing file lastError is set, while a good file without a
// timeline leaves lastError as it was.
Timeline* SceneFileLoader::createTimeline(const std::string& file) {
    std::string error;
    auto doc = documentFor(file, error);
    if (!doc) {
        lastErrorText() = "scene file: " + file + ": " + error;
        Log::missing("scene file", file, error);
        return nullptr;
    }
    // Timelines made from the same document share its data and hold it by shared pointer, so
    // clearing the cache does not pull it away from a running one.
    return doc->timeline ? Timeline::create(doc->timeline) : nullptr;
}

// False also covers a missing or malformed file, and lastError is left alone. The document read
// here goes into the cache, so a following load or createTimeline does not parse it again.
bool SceneFileLoader::hasTimeline(const std::string& file) {
    std::string error;
    OptionalLookup optional;
    auto doc = documentFor(file, error);
    return doc && doc->timeline;
}

// Bypasses the cache and lastError for the text itself and reports through error. Scene files
// nested in the text are still looked up, cached and logged as usual, and name goes on the loading
// stack, so text that nests that name is refused.
Node* SceneFileLoader::loadFromText(const std::string& json, const std::string& name, std::string& error) {
    error.clear();
    auto doc = parseDocument(json, name, error);
    if (!doc) return nullptr;
    return buildFrom(*doc, name, error);
}

// Since error is cleared first, null with an empty error means the text has no timeline, and null
// with a message means it was refused.
std::shared_ptr<const TimelineData> SceneFileLoader::timelineFromText(const std::string& json, const std::string& name, std::string& error) {
    error.clear();
    auto doc = parseDocument(json, name, error);
    return doc ? doc->timeline : nullptr;
}

// The reference is to one shared string that later calls overwrite, so copy it to keep it.
const std::string& SceneFileLoader::lastError() { return lastErrorText(); }

// Trees already built are not touched, and documents still held by a caller live on until
// released.
void SceneFileLoader::clearCache() { cache().clear(); }

} // namespace engine
