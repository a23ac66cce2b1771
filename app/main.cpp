// driftwood: the game's executable.
#include "engine/app/Application.h"

int main(int argc, char** argv) { return engine::Application::Main(argc, argv); }
