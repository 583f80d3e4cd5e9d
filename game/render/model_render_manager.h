// ModelRenderManager: the scene's model render manager. It builds one render unit per registered model —
// an instance of the unit template under a common parent, stacked unitsOffset above the units before it, with
// its own camera drawing the model into the unit's own render texture — and writes captures of every unit
// as PNG files.
//
// A scene singleton. Units are registered under keys; a key also names the unit's object and its capture
// file, so it must be a plain file name (see render_file.h). A unit exists from its registration until
// UnRegisterModel; a render-once unit switches itself off two frames after its registration and stays
// registered. Main thread only.
//
// Errors: a bad key, a bad render size and a key registered twice are programmer errors and throw
// std::invalid_argument (a refused registration removes whatever it had built for it); a unit template that
// lacks what a unit needs is content: an error line, and no unit. CaptureRender reports (and logs) the first
// failure and captures nothing after it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <snoot/math.h>
#include <snoot/object.h>
#include <snoot/reflect.h>
#include <snoot/template.h>

#include "game/core/singleton.h"
#include "game/render/render_texture.h"
#include "game/render/render_unit.h"

namespace Render {

// What one CaptureRender did: the files written, in order, and the failure that stopped it (empty if none).
struct CaptureReport {
    std::vector<std::string> files;
    std::string error;
    bool Ok() const { return error.empty(); }
};

class ModelRenderManager final : public Core::Singleton<ModelRenderManager> {
    SNOOT_COMPONENT("Render.ModelRenderManager")
  public:
    // Set in the scene.
    snoot::Ref<snoot::GameObject> modelRenderUnitsParent;
    // Needs a RenderUnit on its root and a camera on a direct child named "Camera" (and no other camera).
    const snoot::Template* modelRenderUnitTemplate = nullptr;
    float unitsOffset = 0;  // vertical spacing of the units, in the parent's local units

    // Builds and registers a unit for `model` under `key`: the unit sits at (0, unitsOffset x the number of
    // units registered so far, 0) under the parent (counts, not free places: after an unregistration a new
    // unit may share a height); the model instance gets the local position `offset`, the world rotation
    // `rotation` and the local scale `size`; the unit's camera draws every layer but 31 into a texture of
    // `renderSize`. With `renderOnce` the unit switches itself off two frames later. Returns the unit, or an
    // empty handle (after an error line) when the unit template is missing or incomplete.
    snoot::Ref<RenderUnit> RegisterModel(const std::string& key, const snoot::Template& model,
                                         snoot::Vec3 offset, snoot::Quat rotation, snoot::Vec3 size,
                                         PixelSize renderSize, bool renderOnce);
    // Removes the unit's registry entry, releases its texture and destroys the unit with its model (at the
    // end of the frame). Nothing for nullptr.
    void UnRegisterModel(RenderUnit* unit);
    // The unit registered under `key`; an empty handle when there is none (or it was destroyed).
    snoot::Ref<RenderUnit> GetModel(const std::string& key) const;
    // The registered keys, in registration order (the order of a capture).
    const std::vector<std::string>& RegisteredKeys() const { return _order; }

    // For every registered unit, in registration order: its camera (on the unit's child "Camera") draws it
    // once more and the picture is written to <render folder>/<key>.png, replacing an old file. A unit that
    // is switched off (render once) draws nothing of its model any more: its texture's kept picture is
    // written. The render folder is not created: when it is missing or cannot be written, the capture fails
    // there. Stops at the first failure, which it logs and reports; the units after it are not captured.
    CaptureReport CaptureRender();

    // The folder the captures go to: "Data/Render/" under the application data directory unless set.
    std::string RenderDirectory() const;
    void SetRenderDirectory(std::string folder) { _renderDirectory = std::move(folder); }

    static void Describe(snoot::Fields<ModelRenderManager>& f);

  private:
    void Discard(snoot::GameObject& unit, RenderTexture* texture);

    std::map<std::string, snoot::Ref<RenderUnit>> _registeredModels;
    std::vector<std::string> _order;
    std::string _renderDirectory;
};

}  // namespace Render
