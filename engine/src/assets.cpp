/*
 * Builds the table of loaders that turn a content file into a shared, type-erased object, keyed by
 * kind name, and registers that table with a library. A loader that fails returns null and leaves
 * the reason in the error string.
 */
#include <snoot/assets.h>

#include <fstream>
#include <sstream>

#include <snoot/audio_system.h>
#include <snoot/picture.h>
#include <snoot/translation.h>

namespace snoot {

AssetKinds StandardAssetKinds(AudioSystem* audio) {
    AssetKinds kinds;
    kinds["picture"] = [](const std::filesystem::path& file, std::string* error) -> std::shared_ptr<void> {
        auto pic = LoadPicture(file, error);
        if (!pic) return nullptr;
        return std::make_shared<Picture>(std::move(*pic));
    };
    kinds["catalogue"] = [](const std::filesystem::path& file, std::string* error) -> std::shared_ptr<void> {
        std::ifstream in(file, std::ios::binary);
        if (!in) return *error = "cannot be read", nullptr;
        std::ostringstream text;
        text << in.rdbuf();
        auto c = std::make_shared<Catalogue>();
        // The library names the file; the reader adds the line.
        if (!ReadCatalogue(text.str(), "", c.get(), error)) return nullptr;
        return c;
    };
    // Without a caller's audio system, a private one on a virtual device loads the clips, and the
    // copy of `own` in the lambda keeps it alive as long as the loader. A system passed in is only
    // borrowed, so it must outlive the loaders.
    std::shared_ptr<AudioSystem> own;
    if (!audio) {
        own = std::make_shared<AudioSystem>(MakeVirtualAudioDevice());
        audio = own.get();
    }
    kinds["audio"] = [audio, own](const std::filesystem::path& file,
                                  std::string* error) -> std::shared_ptr<void> {
        return audio->LoadClip(file.string(), error);
    };
    return kinds;
}

void RegisterStandardAssetKinds(ContentLibrary& library, AudioSystem* audio) {
    for (auto& [kind, loader] : StandardAssetKinds(audio)) library.RegisterAssetKind(kind, loader);
}

}  // namespace snoot
