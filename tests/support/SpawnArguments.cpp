/*
 * Copies this process's environment without the entries that dropped names, adds the given pairs,
 * and then builds null-terminated pointer arrays into the strings it owns.
 */
#include "SpawnArguments.h"

#include <unistd.h>

extern char** environ;

SpawnArguments::SpawnArguments(std::vector<std::string> arguments,
                               const std::function<bool(const std::string& name)>& dropped,
                               const std::vector<std::pair<std::string, std::string>>& added)
    : m_arguments(std::move(arguments))
{
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        // The name is the text before the first '='; an entry without '=' is passed to dropped
        // whole.
        if (!dropped(text.substr(0, text.find('='))))
            m_environment.push_back(text);
    }
    for (const auto& [name, value] : added)
        m_environment.push_back(name + "=" + value);

    // The pointer arrays point into m_arguments and m_environment, so those vectors must not
    // change after this point; this is why copying is deleted.
    for (std::string& argument : m_arguments)
        m_argv.push_back(argument.data());
    // posix_spawn finds the end of argv and envp by a null entry.
    m_argv.push_back(nullptr);
    for (std::string& entry : m_environment)
        m_envp.push_back(entry.data());
    m_envp.push_back(nullptr);
}
