/*
 * Registers the engine's own components, and SkeletonData as plain data, with the registry the
 * caller passes in.
 */
#include <snoot/engine_types.h>

#include <snoot/audio.h>
#include <snoot/beyond_view_edge.h>
#include <snoot/input.h>
#include <snoot/physics.h>
#include <snoot/render.h>
#include <snoot/skeleton.h>
#include <snoot/ui.h>

namespace snoot {

// A registry knows these types only after this call, so it belongs before any content that uses
// them is loaded with that registry. A new engine component needs its own line here as well.
void RegisterEngineTypes(TypeRegistry& r) {
    r.RegisterComponent<Camera>();
    r.RegisterComponent<SpriteRenderer>();
    r.RegisterComponent<LineRenderer>();
    r.RegisterComponent<ParticleEffect>();
    r.RegisterComponent<BeyondViewEdge>();
    r.RegisterComponent<Canvas>();
    r.RegisterComponent<UiRect>();
    r.RegisterComponent<UiImage>();
    r.RegisterComponent<UiButton>();
    r.RegisterComponent<UiText>();
    r.RegisterComponent<GridLayout>();
    r.RegisterComponent<VerticalLayout>();
    r.RegisterComponent<HorizontalFitLayout>();
    r.RegisterComponent<UiSlider>();
    r.RegisterComponent<ScrollArea>();
    r.RegisterComponent<Joystick>();
    r.RegisterComponent<AudioSource>();
    r.RegisterComponent<Rigidbody>();
    r.RegisterComponent<BoxCollider>();
    r.RegisterComponent<SkeletonAnimation>();
    r.RegisterComponent<SkeletonGraphic>();
    // Goes through RegisterData, since it is not registered as a component.
    r.RegisterData<SkeletonData>();
}

}  // namespace snoot
