#pragma once

#include <string>

// Data assets holding one value that scene content can share.

class BaseSO {
public:
    virtual ~BaseSO() = default;
    std::string description; // what the asset is for
};

class FloatVariable : public BaseSO {
public:
    float Value = 0.0f;
};

class IntVariable : public BaseSO {
public:
    int Value = 0;
};
