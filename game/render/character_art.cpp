/*
 * Draws the game's characters as vector pictures, computed afresh from a skin and a pose on each
 * call. Artist asks Posed for a Builder that already holds the body's lift, lets one kind's draw
 * function append shapes to it, and moves the finished list into a 2 x 2 picture. The order of the
 * Add calls is the layering: later shapes cover earlier ones, so pupils follow eye whites and the
 * outfit comes last. Mood changes both the lift and the face, while the skin supplies colours and
 * the outfit name.
 */
#include "game/render/character_art.h"

#include <cmath>
#include <string>
#include <vector>

#include <snoot/math.h>
#include <snoot/skeleton.h>

namespace Render {

namespace {

using snoot::Color;
using Mood = snoot::CharacterMood;
using snoot::kPi;
using snoot::PathCommand;
using snoot::Shape;
using snoot::SkinPalette;
using snoot::Vec2;

// A smaller k gives a darker colour: each channel keeps the share k of its value and alpha is
// untouched.
Color Darker(Color c, float k = 0.7f) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Moves each channel the share k of the way to 1, so inputs within 0 to 1 stay there: 0.2 becomes
// 0.2 + 0.8 * 0.35 = 0.48.
Color Lighter(Color c, float k = 0.35f) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
const Color kInk{0.12f, 0.1f, 0.12f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kTear{0.45f, 0.75f, 1, 0.9f};

// Shapes are laid out in a 2 x 2 box, x right, y down, feet at (1, 2).
struct Builder {
    std::vector<Shape> shapes;
    float lift = 0;  // how far the whole body is raised (jumping, bobbing)
    // The reference points into the vector and the next Add may reallocate it, so style the shape
    // at once and do not keep the reference.
    Shape& Add(Shape s) {
        shapes.push_back(std::move(s));
        return shapes.back();
    }
    // Positions must go through here, because y grows downwards and raising the body means
    // subtracting the lift. A point that bypasses it would stay put while the rest bobs. Sizes and
    // radii are passed as they are.
    Vec2 P(float x, float y) const { return {x, y - lift}; }
    void Eye(Vec2 c, float r, Mood mood, bool lookLeft) {
        Add(Shape::Circle(P(c.x, c.y), r)).Fill(kWhite).Stroke(kInk, r * 0.18f);
        float dx = lookLeft ? -r * 0.3f : r * 0.3f;
        // The pupil stays inside the white: even when sad it sits about 0.39 r off centre and
        // reaches 0.84 r.
        Add(Shape::Circle(P(c.x + dx, c.y + (mood == Mood::Sad ? r * 0.25f : 0)), r * 0.45f)).Fill(kInk);
        if (mood == Mood::Angry)
            Add(Shape::Polyline({P(c.x - r, c.y - r * 1.3f), P(c.x + r, c.y - r * 0.8f)}))
                .Stroke(kInk, r * 0.35f);
        if (mood == Mood::Sad) {
            Add(Shape::Polyline({P(c.x - r, c.y - r * 0.9f), P(c.x + r, c.y - r * 1.35f)}))
                .Stroke(kInk, r * 0.3f);
            Add(Shape::Ellipse(P(c.x + dx, c.y + r * 1.6f), {r * 0.22f, r * 0.4f})).Fill(kTear);
        }
    }
    void Mouth(Vec2 c, float w, Mood mood) {
        using Op = PathCommand::Op;
        // The bend is a share of the mouth's width, and positive values push the middle down,
        // which makes a smile. For w = 0.2 and joy the control points lie 0.1 below the ends, and
        // the curve itself dips three quarters of that, 0.075.
        float curve = mood == Mood::Joy     ? 0.5f
                      : mood == Mood::Sad   ? -0.35f
                      : mood == Mood::Angry ? -0.15f
                                            : 0.2f;
        Vec2 a = P(c.x - w / 2, c.y), b = P(c.x + w / 2, c.y);
        Vec2 m1 = P(c.x - w / 4, c.y + curve * w), m2 = P(c.x + w / 4, c.y + curve * w);
        auto& s = Add(Shape::Path({{Op::Move, {}, {}, a}, {Op::Cubic, m1, m2, b}}));
        if (mood == Mood::Joy) {
            // Closing the path draws a straight upper lip, so joy shows a filled open mouth; the
            // other moods keep a single line.
            s.commands.push_back({Op::Close, {}, {}, {}});
            s.Fill({0.75f, 0.2f, 0.25f, 1}).Stroke(kInk, w * 0.08f);
        } else {
            s.Stroke(kInk, w * 0.1f);
        }
    }
};

// Places everything relative to headTop, the caller's anchor at the top of the head; some pieces
// also scale with headW, others have a fixed size. A name that matches no branch adds nothing.
void Outfit(Builder& b, const std::string& outfit, Vec2 headTop, float headW, Color extra) {
    Color rim = Darker(extra);
    if (outfit == "hat") {
        b.Add(Shape::RoundedRect(b.P(headTop.x - headW * 0.7f, headTop.y - 0.02f), {headW * 1.4f, 0.1f},
                                 0.04f))
            .Fill(extra)
            .Stroke(rim, 0.03f);
        // The tall part is 0.42 high and starts 0.42 above headTop, so it ends exactly there,
        // overlapping the brim that starts 0.02 higher.
        b.Add(Shape::RoundedRect(b.P(headTop.x - headW * 0.4f, headTop.y - 0.42f), {headW * 0.8f, 0.42f},
                                 0.06f))
            .Fill(extra)
            .Stroke(rim, 0.03f);
    } else if (outfit == "cap") {
        b.Add(Shape::Ellipse(b.P(headTop.x, headTop.y + 0.06f), {headW * 0.55f, 0.2f}))
            .Fill(extra)
            .Stroke(rim, 0.03f);
        b.Add(Shape::RoundedRect(b.P(headTop.x, headTop.y + 0.05f), {headW * 0.75f, 0.08f}, 0.04f)).Fill(rim);
    } else if (outfit == "crown") {
        // The crown has its own gold colours and a fixed width of 0.6; neither extra nor headW
        // affects it.
        b.Add(Shape::Polygon(
                  {b.P(headTop.x - 0.3f, headTop.y + 0.05f), b.P(headTop.x - 0.3f, headTop.y - 0.25f),
                   b.P(headTop.x - 0.15f, headTop.y - 0.1f), b.P(headTop.x, headTop.y - 0.32f),
                   b.P(headTop.x + 0.15f, headTop.y - 0.1f), b.P(headTop.x + 0.3f, headTop.y - 0.25f),
                   b.P(headTop.x + 0.3f, headTop.y + 0.05f)}))
            .Fill({1, 0.82f, 0.2f, 1})
            .Stroke({0.7f, 0.5f, 0.1f, 1}, 0.03f);
    } else if (outfit == "glasses") {
        // Stroked without a fill, so the eyes show through. For the boy, with headTop (1, 0.3),
        // the lenses centre on x 0.83 and 1.17 at y 0.68, around his eyes at 0.87 and 1.13.
        for (float dx : {-0.17f, 0.17f})
            b.Add(Shape::Circle(b.P(headTop.x + dx, headTop.y + 0.38f), 0.13f)).Stroke(extra, 0.05f);
    } else if (outfit == "scarf") {
        b.Add(Shape::RoundedRect(b.P(headTop.x - headW * 0.55f, headTop.y + 0.78f), {headW * 1.1f, 0.16f},
                                 0.07f))
            .Fill(extra)
            .Stroke(rim, 0.03f);
        b.Add(Shape::RoundedRect(b.P(headTop.x + headW * 0.2f, headTop.y + 0.85f), {0.14f, 0.35f}, 0.05f))
            .Fill(extra)
            .Stroke(rim, 0.03f);
    } else if (outfit == "bow") {
        b.Add(Shape::Polygon({b.P(headTop.x, headTop.y + 0.02f), b.P(headTop.x - 0.22f, headTop.y - 0.12f),
                              b.P(headTop.x - 0.22f, headTop.y + 0.16f)}))
            .Fill(extra);
        b.Add(Shape::Polygon({b.P(headTop.x, headTop.y + 0.02f), b.P(headTop.x + 0.22f, headTop.y - 0.12f),
                              b.P(headTop.x + 0.22f, headTop.y + 0.16f)}))
            .Fill(extra);
        b.Add(Shape::Circle(b.P(headTop.x, headTop.y + 0.02f), 0.06f)).Fill(rim);
    } else if (outfit == "cape") {
        // The hem is at a fixed y of 1.95, just above the feet, whatever the head's height. The
        // cape is painted over the body, hence the slight transparency.
        b.Add(Shape::Polygon({b.P(headTop.x - 0.35f, headTop.y + 0.8f),
                              b.P(headTop.x + 0.35f, headTop.y + 0.8f), b.P(headTop.x + 0.6f, 1.95f),
                              b.P(headTop.x - 0.6f, 1.95f)}))
            .Fill(Color{extra.r, extra.g, extra.b, 0.85f});
    } else if (outfit == "helmet") {
        // A cubic reaches three quarters of the way to its control points. These lie 0.55 above
        // the ends, so the dome rises about 0.41 and peaks roughly 0.11 above headTop.
        b.Add(Shape::Path({{PathCommand::Op::Move, {}, {}, b.P(headTop.x - headW * 0.6f, headTop.y + 0.3f)},
                           {PathCommand::Op::Cubic, b.P(headTop.x - headW * 0.6f, headTop.y - 0.25f),
                            b.P(headTop.x + headW * 0.6f, headTop.y - 0.25f),
                            b.P(headTop.x + headW * 0.6f, headTop.y + 0.3f)},
                           {PathCommand::Op::Close, {}, {}, {}}}))
            .Fill(extra)
            .Stroke(rim, 0.04f);
    }
}

void Dog(Builder& b, const SkinPalette& skin, Mood mood) {
    Color fur = skin.body, spot = skin.accent;
    // tail
    float wag = mood == Mood::Joy ? -0.25f : mood == Mood::Sad ? 0.25f : 0;
    // A negative wag lifts the tip, from y 1.15 to 0.9 in joy, and a positive one drops it to 1.4
    // in sadness. The tail is added first so that the body covers its root.
    b.Add(Shape::Polyline({b.P(1.55f, 1.45f), b.P(1.85f, 1.15f + wag)})).Stroke(Darker(fur), 0.14f);
    // body and legs
    b.Add(Shape::RoundedRect(b.P(0.55f, 1.2f), {1.05f, 0.6f}, 0.28f)).Fill(fur).Stroke(Darker(fur), 0.04f);
    b.Add(Shape::Ellipse(b.P(1.2f, 1.42f), {0.2f, 0.14f})).Fill(spot);
    // Legs start at 1.65, inside the body that ends at 1.8, and reach 2.0, the ground line.
    for (float x : {0.65f, 0.9f, 1.25f, 1.45f})
        b.Add(Shape::RoundedRect(b.P(x, 1.65f), {0.14f, 0.35f}, 0.06f))
            .Fill(Darker(fur, 0.85f))
            .Stroke(Darker(fur), 0.03f);
    // head, facing left (the nose stretches out of the snout)
    b.Add(Shape::Circle(b.P(0.6f, 0.9f), 0.42f)).Fill(fur).Stroke(Darker(fur), 0.04f);
    float earDrop = mood == Mood::Sad ? 0.15f : 0;
    b.Add(Shape::Ellipse(b.P(0.92f, 0.78f + earDrop), {0.14f, 0.3f})).Fill(spot).Stroke(Darker(spot), 0.03f);
    b.Add(Shape::Ellipse(b.P(0.28f, 1.0f), {0.26f, 0.18f}))
        .Fill(Lighter(fur))
        .Stroke(Darker(fur), 0.03f);                            // snout
    b.Add(Shape::Circle(b.P(0.08f, 0.95f), 0.09f)).Fill(kInk);  // nose
    // Seen from the side, the dog gets a single eye, with its pupil shifted left towards the
    // snout.
    b.Eye({0.58f, 0.78f}, 0.1f, mood, true);
    b.Mouth({0.32f, 1.1f}, 0.2f, mood);
    Outfit(b, skin.outfit, {0.6f, 0.5f}, 0.7f, skin.extra);
}

void Boy(Builder& b, const SkinPalette& skin, Mood mood) {
    Color shirt = skin.body, hair = skin.accent, skinTone{1, 0.84f, 0.7f, 1};
    // Raises only the hands: in joy they go from y 1.45 to 0.9, above the shoulders at 1.05.
    float armUp = mood == Mood::Joy ? -0.55f : 0;
    for (float side : {-1.0f, 1.0f})
        b.Add(Shape::Polyline({b.P(1 + side * 0.28f, 1.05f), b.P(1 + side * 0.5f, 1.45f + armUp)}))
            .Stroke(skinTone, 0.12f);
    b.Add(Shape::RoundedRect(b.P(0.72f, 0.95f), {0.56f, 0.62f}, 0.12f))
        .Fill(shirt)
        .Stroke(Darker(shirt), 0.04f);
    for (float x : {0.76f, 1.06f})
        b.Add(Shape::RoundedRect(b.P(x, 1.55f), {0.18f, 0.45f}, 0.06f)).Fill({0.25f, 0.3f, 0.55f, 1});
    b.Add(Shape::Circle(b.P(1, 0.62f), 0.36f)).Fill(skinTone).Stroke(Darker(skinTone), 0.03f);
    // The hair runs between the sides of the head, x 0.64 and 1.36, and peaks at about y 0.26,
    // level with the top of the head. The eyes are added afterwards so that it cannot cover them.
    b.Add(Shape::Path({{PathCommand::Op::Move, {}, {}, b.P(0.64f, 0.6f)},
                       {PathCommand::Op::Cubic, b.P(0.6f, 0.15f), b.P(1.4f, 0.15f), b.P(1.36f, 0.6f)},
                       {PathCommand::Op::Close, {}, {}, {}}}))
        .Fill(hair);
    b.Eye({0.87f, 0.66f}, 0.07f, mood, false);
    b.Eye({1.13f, 0.66f}, 0.07f, mood, false);
    b.Mouth({1, 0.82f}, 0.2f, mood);
    Outfit(b, skin.outfit, {1, 0.3f}, 0.6f, skin.extra);
}

void Monster(Builder& b, const SkinPalette& skin, Mood mood, bool spiky) {
    Color body = skin.body;
    if (spiky) {
        std::vector<Vec2> star;
        // Sixteen points, 22.5 degrees apart, alternate between radius 0.8 and 0.62, which gives
        // eight spikes. Heights are squeezed by 0.85, so the lowest tip (i = 4) is at y 1.15 +
        // 0.68 = 1.83.
        for (int i = 0; i < 16; ++i) {
            float a = i * kPi / 8, r = i % 2 ? 0.62f : 0.8f;
            star.push_back(b.P(1 + std::cos(a) * r, 1.15f + std::sin(a) * r * 0.85f));
        }
        b.Add(Shape::Polygon(star)).Fill(body).Stroke(Darker(body), 0.05f);
    } else {
        // The two triangles go in before the body, which then hides their lower corners. The spiky
        // form has neither these nor legs, so it ignores the skin's accent colour.
        b.Add(Shape::Polygon({b.P(0.55f, 0.55f), b.P(0.45f, 0.15f), b.P(0.75f, 0.45f)})).Fill(skin.accent);
        b.Add(Shape::Polygon({b.P(1.45f, 0.55f), b.P(1.55f, 0.15f), b.P(1.25f, 0.45f)})).Fill(skin.accent);
        b.Add(Shape::Ellipse(b.P(1, 1.2f), {0.72f, 0.75f})).Fill(body).Stroke(Darker(body), 0.05f);
        for (float x : {0.65f, 1.2f})
            b.Add(Shape::RoundedRect(b.P(x, 1.75f), {0.16f, 0.25f}, 0.06f)).Fill(Darker(body));
    }
    b.Eye({0.78f, 1.0f}, 0.16f, mood, false);
    b.Eye({1.22f, 1.0f}, 0.16f, mood, false);
    // Joy and anger share this grin; the brow and the bobbing tell them apart.
    if (mood == Mood::Joy || mood == Mood::Angry) {
        // a toothy grin
        b.Add(Shape::RoundedRect(b.P(0.7f, 1.3f), {0.6f, 0.22f}, 0.08f)).Fill(kInk);
        for (float x : {0.78f, 0.98f, 1.18f})
            b.Add(Shape::Polygon({b.P(x, 1.3f), b.P(x + 0.12f, 1.3f), b.P(x + 0.06f, 1.42f)})).Fill(kWhite);
    } else {
        b.Mouth({1, 1.38f}, 0.36f, mood);
    }
    Outfit(b, skin.outfit, {1, 0.45f}, 0.9f, skin.extra);
}

// Every kind bobs the same way: joy jumps, the other moods breathe.
Builder Posed(const snoot::CharacterPose& pose) {
    Builder b;
    // The cast keeps the division in floating point; one run through kBobFrames is one full turn
    // of the sine.
    float phase = static_cast<float>(pose.bob) / snoot::CharacterPose::kBobFrames * 2 * snoot::kPi;
    // Taking the absolute value gives joy two hops per cycle, between 0.12 and 0.24. The other
    // moods rise and sink once, between 0 and 0.06, so the lift is never negative and the feet do
    // not sink below the ground line.
    b.lift =
        pose.mood == Mood::Joy ? 0.12f + 0.12f * std::fabs(std::sin(phase)) : 0.03f * (1 + std::sin(phase));
    return b;
}

// The draw function is a template argument, so each instance is a plain function of skin and pose
// that can be registered without any captured state.
template <void (*DrawKind)(Builder&, const snoot::SkinPalette&, Mood)>
snoot::Picture Artist(const snoot::SkinPalette& skin, const snoot::CharacterPose& pose) {
    Builder b = Posed(pose);
    DrawKind(b, skin, pose.mood);
    return snoot::Picture::Vector({2, 2}, {1, 2}, std::move(b.shapes));
}

// Artist accepts only three-parameter draw functions, so this and the next wrapper each fix
// Monster's spiky flag.
void PlainMonster(Builder& b, const snoot::SkinPalette& skin, Mood mood) {
    Monster(b, skin, mood, false);
}
void SpikyMonster(Builder& b, const snoot::SkinPalette& skin, Mood mood) {
    Monster(b, skin, mood, true);
}

}  // namespace

// These strings are the character kinds under which the engine finds each artist; renaming one
// breaks any content that asks for the old name.
void RegisterCharacterArt(snoot::CharacterArtists& artists) {
    artists.Register("dog", Artist<Dog>);
    artists.Register("boy", Artist<Boy>);
    artists.Register("monster", Artist<PlainMonster>);
    artists.Register("enemy", Artist<SpikyMonster>);
}

}  // namespace Render
