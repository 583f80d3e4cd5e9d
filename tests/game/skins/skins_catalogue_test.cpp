// The shipped skins catalogue: enough skins, one default, rising prices, fixed distinct ids, and every skin a
// real, distinct palette of the dog's skeleton data.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include <snoot/assets.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/engine_types.h>
#include <snoot/skeleton.h>

#include "game/skins/register_types.h"
#include "game/skins/skins_so_holder.h"

namespace {

// Loads the shipped skins catalogue and the dog's skeleton data through a content library, then
// checks the records against each other and against the dog's palettes. SetUp registers the
// engine's and the skins' types before the library is built on that registry, and the catalogue
// tests read the two loaded pointers. The last test stands apart: it uses no content and checks
// the ids that fresh records draw.
struct SkinsCatalogue : ::testing::Test {
    snoot::TypeRegistry registry;
    std::unique_ptr<snoot::ContentLibrary> library;
    const Skins::SkinsSoHolder* holder = nullptr;
    const snoot::SkeletonData* dog = nullptr;

    void SetUp() override {
        snoot::RegisterEngineTypes(registry);
        Skins::RegisterSkinsTypes(registry);
        library =
            std::make_unique<snoot::ContentLibrary>(std::string(SNOOT_SOURCE_DIR) + "/content", registry);
        snoot::RegisterStandardAssetKinds(*library, nullptr);
        std::string error;
        holder = library->LoadData<Skins::SkinsSoHolder>("catalogue/skins.json", &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // holder and dog without checks of their own.
        ASSERT_NE(holder, nullptr) << error;
        dog = library->LoadData<snoot::SkeletonData>("skeletons/dog.json", &error);
        ASSERT_NE(dog, nullptr) << error;
    }
};

TEST_F(SkinsCatalogue, OffersEnoughSkinsWithOneDefaultFirstAndRisingPrices) {
    ASSERT_GE(holder->skinsSo.size(), 8u);
    int defaults = 0;
    for (auto& so : holder->skinsSo) defaults += so->itsDefault ? 1 : 0;
    EXPECT_EQ(defaults, 1);
    // The default comes first: the bonus bar's fallback to the first record then never meets a locked skin.
    EXPECT_TRUE(holder->skinsSo.front()->itsDefault);
    EXPECT_EQ(holder->DefaultSkin(), holder->skinsSo.front().asset);
    // Starts at the second record because each price is compared with the one before it; equal
    // neighbours fail too.
    for (size_t i = 1; i < holder->skinsSo.size(); ++i)
        EXPECT_GT(holder->skinsSo[i]->Price, holder->skinsSo[i - 1]->Price) << holder->skinsSo[i]->SkinName;
}

TEST_F(SkinsCatalogue, IdsAreFixedDistinctAndNeverAMarker) {
    std::set<int> ids;
    for (auto& so : holder->skinsSo) {
        EXPECT_GE(so->uniqId, 100) << so->SkinName;
        EXPECT_LE(so->uniqId, 999999998) << so->SkinName;
        ids.insert(so->uniqId);
    }
    // The set drops repeats, so eight records with one shared id would give 7 against 8.
    EXPECT_EQ(ids.size(), holder->skinsSo.size());
}

TEST_F(SkinsCatalogue, EverySkinIsADistinctPaletteOfTheDog) {
    EXPECT_EQ(dog->character, "dog");
    std::set<std::tuple<float, float, float, std::string>> looks;
    for (auto& so : holder->skinsSo) {
        const snoot::SkinPalette* palette = dog->FindSkin(so->SkinName);
        ASSERT_NE(palette, nullptr) << so->SkinName << " is not a skin of skeletons/dog.json";
        // Two skins may share a body colour if their outfits differ; only a repeat of all four
        // values counts as the same look.
        looks.insert({palette->body.r, palette->body.g, palette->body.b, palette->outfit});
    }
    EXPECT_EQ(looks.size(), holder->skinsSo.size());
    // The dog wears the default skin before anything is bought.
    EXPECT_EQ(dog->skins.front().name, holder->DefaultSkin()->SkinName);
}

TEST(SkinsIdSource, DrawsIdsInTheCatalogueRange) {
    snoot::Engine engine;
    std::set<int> ids;
    for (int i = 0; i < 200; ++i) {
        Skins::SkinsSO so;
        so.GetId();
        EXPECT_GE(so.uniqId, 100);
        EXPECT_LE(so.uniqId, 999999998);
        ids.insert(so.uniqId);
    }
    // At least 191 of the 200 ids must differ, which leaves room for a few chance repeats.
    EXPECT_GT(ids.size(), 190u);  // drawn, not fixed
}

}  // namespace
