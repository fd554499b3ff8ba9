#include "content/Content.h"

void addContentJobs(Jobs& jobs) {
    addFontJobs(jobs);
}
