/*
 * Command line for the contrast measurement: loads and measures one or two data folders and prints
 * the table. Errors go to the error stream, so the output can be redirected on its own. All
 * measuring is done before printing, so a failure leaves no partial table.
 */
#include "tools/contrast/ContentContrast.h"

#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: oru-vek-contrast DATA_FOLDER [EARLIER_DATA_FOLDER]\n"
    "Prints, as a Markdown table, how every enemy shot and alien kind of the data folder\n"
    "reads over the jungle, the sea and the volcano: the contrast ratio (1 to 21) between its\n"
    "opaque pixels, blended as the game blends them, and the ground around it, that nine\n"
    "places in ten on the background reach. With an earlier folder each cell shows the\n"
    "earlier figure and the new one.\n"
    "Exit code: 0 printed, 1 a picture could not be read, 2 a usage error.\n";

// The pictures live only for this call, so the first folder's images are freed before the second
// is loaded.
bool measureFolder(const std::string& folder, std::vector<ContrastRow>& rows) {
    ContentPictures pictures;
    std::string error;
    if (!loadContentPictures(folder, pictures, error)) {
        std::cerr << "oru-vek-contrast: " << error << "\n";
        return false;
    }
    rows = measureContent(pictures);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Help that was asked for goes to standard output with code 0; a wrong argument count sends
    // the same text to the error stream.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::cerr << kUsage;
        return 2;
    }
    std::vector<ContrastRow> rows;
    if (!measureFolder(argv[1], rows)) return 1;
    std::optional<std::vector<ContrastRow>> earlier;
    if (argc == 3) {
        // Creates the empty list to fill; left unset, it makes the table show single figures.
        earlier.emplace();
        if (!measureFolder(argv[2], *earlier)) return 1;
    }
    std::cout << contrastTable(rows, earlier);
    return 0;
}
