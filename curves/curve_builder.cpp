#include "curves/curve_builder.h"

namespace curvola {

struct CurveBuilder::State {};

CurveBuilder::CurveBuilder() : state_(std::make_unique<State>()) {}
CurveBuilder::~CurveBuilder() = default;

void CurveBuilder::build_curve_files() {}

}  // namespace curvola
