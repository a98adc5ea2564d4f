#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The argument vector and environment of a child process for posix_spawn, owning their strings.
// The environment is this process's, less the variables `dropped` names, plus `added`.
class SpawnArguments
{
public:
    SpawnArguments(std::vector<std::string> arguments,
                   const std::function<bool(const std::string& name)>& dropped,
                   const std::vector<std::pair<std::string, std::string>>& added);
    SpawnArguments(const SpawnArguments&) = delete;
    SpawnArguments& operator=(const SpawnArguments&) = delete;

    const char* program() const { return m_arguments.front().c_str(); }
    char* const* argv() const { return m_argv.data(); }
    char* const* envp() const { return m_envp.data(); }

private:
    std::vector<std::string> m_arguments;
    std::vector<std::string> m_environment;
    std::vector<char*> m_argv;
    std::vector<char*> m_envp;
};
