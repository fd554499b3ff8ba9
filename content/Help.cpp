// The help page is written as HTML in content/help and copied as it stands.
#include "content/Content.h"

#include <fstream>
#include <sstream>

void addHelpJobs(Jobs& jobs) {
    jobs.push_back({"help page", 1, [](Output& out) {
                        std::ifstream page(ORUVEK_CONTENT_DIR "/help/index.html", std::ios::binary);
                        std::ostringstream text;
                        text << page.rdbuf();
                        return page.is_open() && out.text("help/index.html", text.str());
                    }});
}
