#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each instance of a parameterised test after the `label` of its case.
struct CaseLabel
{
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& param) const
    {
        return param.param.label;
    }
};
