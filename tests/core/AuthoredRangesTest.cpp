// Authored numbers are held to their fields' ranges when a scene is checked: a
// value no float holds, a body of no size or the size of a continent, a save every
// frame, a vital with no room, a negative count. The message names the file, the
// object and the field, and nothing of the scene is made.
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

TEST(AuthoredRanges, AValueOutsideItsFieldsRangeIsRefusedNamingFileObjectAndField) {
    using nlohmann::json;
    const struct Case {
        json object;        // the one object of the scene, named "A"
        const char* field;  // as the message names it
        const char* says;
    } cases[] = {
        // Where the engine reads positions and shapes.
        {{{"position", {0, 1e300, 0}}}, "position", "out of range"},
        {{{"scale", {1, 1, -1e39}}}, "scale", "out of range"},
        {{{"components", {{{"class", "CapsuleCollider"}, {"radius", 1e30}}}}}, "radius", "is not greater than 0 and at most 10000"},
        {{{"components", {{{"class", "CapsuleCollider"}, {"height", -2}}}}}, "height", "-2 is not greater than 0"},
        {{{"components", {{{"class", "CharacterCapsule"}, {"height", 0}}}}}, "height", "0 is not greater than 0"},
        {{{"components", {{{"class", "SphereCollider"}, {"radius", 0}}}}}, "radius", "is not greater than 0"},
        {{{"components", {{{"class", "BoxCollider"}, {"size", {1, -1, 1}}}}}}, "size", "-1 is not from 0 to 10000"},
        {{{"components", {{{"class", "NavAgent"}, {"radius", -0.5}}}}}, "radius", "is not greater than 0"},
        // The game's own.
        {{{"components", {{{"class", "BuildSaver"}, {"ringLength", 10000000}}}}}, "ringLength", "10000000 is not from 1 to 10000"},
        {{{"components", {{{"class", "BuildSaver"}, {"ringLength", 0}}}}}, "ringLength", "from 1"},
        {{{"components", {{{"class", "Saver"}, {"timeToSave", 0}}}}}, "timeToSave", "0 is not greater than 0"},
        {{{"components", {{{"class", "Saver"}, {"timeToSave", -1}}}}}, "timeToSave", "-1 is not greater than 0"},
        {{{"components", {{{"class", "PlayerData"}, {"healthMax", 0}}}}}, "healthMax", "is not greater than 0"},
        {{{"components", {{{"class", "PlayerData"}, {"waterMax", 1e30}}}}}, "waterMax", "at most 1000000"},
        {{{"components", {{{"class", "AnimalBotController"}, {"healthMax", -5}}}}}, "healthMax", "is not greater than 0"},
        {{{"components", {{{"class", "Alarm"}, {"botMax", -1}}}}}, "botMax", "-1 is not from 0 to 1000"},
        {{{"components", {{{"class", "Weapon"}, {"bulletsMagSize", -3}}}}}, "bulletsMagSize", "is not from 0"},
        // A record's field, inside a list.
        {{{"components", {{{"class", "LootItem"}, {"whatToLoot", {{{"type", "Wood"}, {"count", -4}}}}}}}},
         "whatToLoot[0].count", "-4 is not from 0 to 1000000"},
    };
    testing_support::QuietLog log;
    testing_support::ScratchAssets assets;
    for (const Case& c : cases) {
        json object = c.object;
        object["name"] = "A";
        const std::string text = json{{"objects", {{{"name", "World"}, {"children", {object}}}}}}.dump();
        SCOPED_TRACE(text);
        assets.Write("scenes/bad.json", text);
        engine::Engine e;
        try {
            e.LoadSceneNow("bad");
            ADD_FAILURE() << "loaded";
        } catch (const engine::LoadError& err) {
            const std::string what = err.what();
            EXPECT_NE(what.find("scenes/bad.json: object 'World/A', field '" + std::string(c.field) + "'"),
                      std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
        EXPECT_EQ(e.ObjectCount(), 0);
    }
}

}  // namespace
