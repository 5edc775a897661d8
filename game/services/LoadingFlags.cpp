#include "game/services/LoadingFlags.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<LoadingFlags*>& Living() {
    static std::vector<LoadingFlags*> living;
    return living;
}

} // namespace

LoadingFlags::LoadingFlags() {
    Living().push_back(this);
}

LoadingFlags::~LoadingFlags() {
    std::erase(Living(), this);
}

void LoadingFlags::SetRemoteLoaded() {
    for (LoadingFlags* flags : Living()) {
        flags->isRemoteLoaded = true;
    }
}

void LoadingFlags::SetNimbusLoaded() {
    for (LoadingFlags* flags : Living()) {
        flags->isNimbusLoaded = true;
    }
}
