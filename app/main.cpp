// driftwood: the game's executable.
#include "ads/Ads.h"
#include "engine/app/Application.h"
#include "records/Layers.h"

int main(int argc, char** argv) {
    engine::GameSetup setup;
    setup.title = "Driftwood";
    setup.layerNamesFile = records::layers::kNamesFile;
    setup.keyBindingsFile = "settings/bindings.json";
    // The consent question and the advertising, on whichever scene the game starts in.
    setup.keptTemplate = ads::kPackageTemplate;
    return engine::Application::Main(argc, argv, setup);
}
