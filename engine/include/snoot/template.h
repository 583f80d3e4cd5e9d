// Template: a described subtree (or, for a scene, several root trees) that the scene can build many times.
//
// Build makes the objects detached from the live scene, with every field set and no hook run; the scene then
// places them and runs the lifecycle (Awake, OnEnable in tree and component order). Scene files and level
// templates are Templates made by the scene loader; code can describe one with CodeTemplate.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace snoot {

class GameObject;
class Scene;

class Template {
  public:
    virtual ~Template() = default;
    // The detached roots, owned by `scene` (Scene::DestroyDetached frees them if they are not used).
    virtual std::vector<GameObject*> Build(Scene& scene) const = 0;
    virtual const std::string& Name() const = 0;
    // Whether Build will make the objects; false with the error line in *error. Only a template file that
    // the content library reads on first use can fail here, and it is read now (nothing enters a live
    // scene).
    virtual bool Ready(std::string* error = nullptr) const {
        (void)error;
        return true;
    }
};

// A template described by code: `describe` fills the detached root (children via Scene::CreateObject).
class CodeTemplate final : public Template {
  public:
    CodeTemplate(std::string name, std::function<void(GameObject& root)> describe)
        : _name(std::move(name)), _describe(std::move(describe)) {}
    std::vector<GameObject*> Build(Scene& scene) const override;
    const std::string& Name() const override { return _name; }

  private:
    std::string _name;
    std::function<void(GameObject&)> _describe;
};

}  // namespace snoot
