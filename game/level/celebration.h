// Celebration: the congratulations screen's party — when its object becomes active it plays a cheer once and
// lets a shower of tinted coins fall past the panel for as long as the screen shows. The pieces are pictures
// that take no pointer presses (they never cover a button) and are laid out by a fixed pattern, not drawn
// from the random source, so a replay looks the same and no other random draw moves.
#pragma once

#include <vector>

#include <snoot/audio.h>
#include <snoot/picture.h>
#include <snoot/reflect.h>
#include <snoot/render.h>
#include <snoot/ui.h>

namespace Level {

class Celebration final : public snoot::Component {
    SNOOT_COMPONENT("Level.Celebration")
  public:
    snoot::AssetRef<snoot::Picture> piece;
    snoot::AssetRef<snoot::AudioClip> cheer;  // may be empty
    int count = 18;
    float size = 84;        // reference pixels
    float fallSpeed = 240;  // reference pixels a second

    int PieceCount() const { return static_cast<int>(_pieces.size()); }
    static void Describe(snoot::Fields<Celebration>& f);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    struct Piece {
        snoot::Ref<snoot::GameObject> object;
        float x, y, speed, sway, phase;
    };
    void MakePieces();
    std::vector<Piece> _pieces;
    float _time = 0;
};

}  // namespace Level
