#pragma once
// Names parameterised test cases after the `name` field of their parameter.

#include <string>

#include <gtest/gtest.h>

struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& caseInfo) const {
        return caseInfo.param.name;
    }
};
