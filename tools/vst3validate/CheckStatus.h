#pragma once

namespace vst3validate
{

/** The verdict of one check. Order matters: a check's verdict is the worst it recorded. */
enum class CheckStatus
{
    Skip, ///< its subject is missing (no editor, no event input, no X server)
    Pass,
    Warning, ///< legal but doubtful; does not fail the run
    Fail
};

const char* statusName(CheckStatus status);

} // namespace vst3validate
