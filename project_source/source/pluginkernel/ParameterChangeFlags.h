#pragma once

// Where a parameter change reported to PluginBase::onParameterUpdated came from.
struct ParameterChangeFlags
{
    bool fromSmoothing = false;           // a per-frame smoothing step
    bool fromSampleAccurateQueue = false; // a value taken from a sample-accurate update queue
    bool boundVariableWritten = false;    // the parameter's bound variable now holds the value
    bool fromBufferSync = false;          // the full bound-variable sync
    bool applyTaper = false;              // map a normalized value through the parameter's taper
};
