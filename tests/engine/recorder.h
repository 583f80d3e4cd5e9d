// A test component that writes every lifecycle hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include <snoot/engine.h>

namespace snoot::testing {

class Recorder : public Component {
    SNOOT_COMPONENT("Tests.Recorder")
  public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : _journal(&journal), _label(std::move(label)) {}
    // These run after the hook's own note is written, so anything they add to the journal lands
    // behind that note. An empty function is skipped.
    std::function<void()> onAwake, onUpdate, onDestroy;

  protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }

  private:
    // Entries read label, dot, hook: a recorder labelled "A" writes "A.Awake".
    void Note(const char* hook) { _journal->push_back(_label + "." + hook); }
    // Borrowed, not owned: the vector must outlive this component, because even OnDestroy appends
    // to it.
    std::vector<std::string>* _journal;
    std::string _label;
};

}  // namespace snoot::testing
