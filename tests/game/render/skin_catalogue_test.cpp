// Finding what render-skins draws: the one skins catalogue of a content folder, and the dog's skeleton data
// that has every one of its skins.
#include <gtest/gtest.h>

#include <string>

#include <snoot/assets.h>
#include <snoot/content.h>
#include <snoot/skeleton.h>

#include "game/boot.h"
#include "game/render/skin_catalogue.h"

namespace {

// Runs FindSkinCatalogue on small content folders kept in the source tree and checks what it
// finds, or the reason it gives for refusing. SetUp fills the registry first, because each test
// builds its ContentLibrary from it. One test reads a good folder field by field; the other goes
// through a table of folders that must fail.
class SkinCatalogueLookup : public ::testing::Test {
  protected:
    snoot::TypeRegistry registry;
    void SetUp() override { Game::RegisterTypes(registry); }
    std::string Fixture(const std::string& name) const {
        // The path starts from a compile-time root, so the tests do not depend on the working
        // directory.
        return std::string(SNOOT_SOURCE_DIR) + "/tests/game/render/fixtures/" + name;
    }
};

TEST_F(SkinCatalogueLookup, FindsTheCatalogueAndTheDogThatWearsAllItsSkins) {
    snoot::ContentLibrary library(Fixture("skins_ok"), registry);
    Render::SkinCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(Render::FindSkinCatalogue(library, catalogue, &error)) << error;
    EXPECT_EQ(catalogue.catalogueFile, "catalogue/skins.json") << "asset folders hold no content files";
    EXPECT_EQ(catalogue.skinNames, (std::vector<std::string>{"blue", "red"})) << "in the catalogue's order";
    EXPECT_EQ(catalogue.skeletonFile, "skeletons/c_dog.json") << "not the boy, not the puppy lacking blue";
    ASSERT_NE(catalogue.character, nullptr);
    EXPECT_EQ(catalogue.character->character, "dog");
}

TEST_F(SkinCatalogueLookup, RefusesContentItCannotRenderFrom) {
    struct Case {
        const char* folder;
        const char* says;
    };
    // The text is matched as a part of the error, so it pins the file names and their order but
    // not the whole wording.
    const Case cases[] = {
        {"skins_two_catalogues", "more than one skins catalogue: a/skins.json, b/skins.json"},
        {"skins_none", "no data file of type Skins.SkinsSoHolder"},
        {"skins_empty", "skins.json: the catalogue lists no skin"},
        {"skins_no_dog", "skeletons/puppy.json lacks gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // A new library for each folder keeps data loaded in one case out of the next.
        snoot::ContentLibrary library(Fixture(c.folder), registry);
        Render::SkinCatalogue catalogue;
        std::string error;
        EXPECT_FALSE(Render::FindSkinCatalogue(library, catalogue, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
