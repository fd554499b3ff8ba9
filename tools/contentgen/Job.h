#pragma once
// One independent piece of the content set: it draws or synthesizes its files and writes them.
#include "tools/contentgen/Output.h"

#include <functional>
#include <string>
#include <vector>

struct Job {
    std::string name;
    // Rough cost, so that the slow jobs start first.
    int weight;
    std::function<bool(Output&)> make;
};

using Jobs = std::vector<Job>;
