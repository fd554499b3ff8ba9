#pragma once
// oru-vek-scores's command line:
//   oru-vek-scores serve  --store DIR [--postgres CONNINFO] [--listen HOST] [--port N]
//                         [--verifiers N] [--queue N] [--per-minute N] [limits]
//   oru-vek-scores verify --store DIR [--postgres CONNINFO] [--verifiers N] [limits]
// limits: [--verify-program PATH] [--verify-seconds N] [--verify-memory MB]
#include "server/ScoreService.h"
#include "server/Verifier.h"

#include <optional>
#include <ostream>
#include <string>

struct ServerOptions {
    enum class Mode { serve, verify } mode = Mode::serve;
    std::string store;
    std::string postgres;
    std::string host = "127.0.0.1";
    int port = 8035;
    int verifiers = 1;
    ServiceLimits service;
    VerifierOptions verifier;
};

// The options, or nullopt after writing the usage or the fault to `err`. `programFolder` is
// where the verifier program is looked for when none is named.
std::optional<ServerOptions> readServerOptions(int argc, char** argv,
                                               const std::string& programFolder, std::ostream& err);
