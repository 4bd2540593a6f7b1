#pragma once

#include <string>
#include <vector>

#include "listen/listen.h"

// The functions behind the module's table, one file each for the input and the detector.
namespace fretloom::listen {

Input* OpenInput(const InputOptions& options, std::string& error);
bool ReadInput(Input* input, float* frames, int count, std::string& error);
void CloseInput(Input* input);
bool ListSources(std::vector<Source>& sources, std::string& error);

Detector* NewDetector(const DetectorOptions& options);
music::PitchEstimate Detect(Detector* detector, const float* frames, int count);
int WindowFrames(const Detector* detector);
void DeleteDetector(Detector* detector);

}  // namespace fretloom::listen
