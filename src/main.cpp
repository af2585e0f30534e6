#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Velmora, a six-lane rhythm game"};
    CLI11_PARSE(app, argc, argv);
    std::cout << "Velmora: the game's screens are not built yet; the engine can be tried with velmora-sim.\n";
    return 0;
}
