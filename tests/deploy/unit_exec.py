#!/usr/bin/env python3
"""Runs a systemd service unit's commands the way systemd would, where systemd is not PID 1: the unit's
Environment= and EnvironmentFile= settings, its specifiers (%i, %S, %%), its variable substitution
(${VAR} one word, $VAR as a word of its own split into words), its StateDirectory= and UMask=.

    unit_exec.py UNIT [--instance I] [--state-root DIR] [--path-map FROM=TO]... [--setenv K=V]...

--path-map puts a throw-away folder in place of a path the unit names (an EnvironmentFile=, say).
A Type=simple unit becomes its ExecStart process (exec, so the caller's pid is the service's); a
oneshot runs its ExecStart= and then its ExecStartPost= lines in turn and fails with the first that
fails.
"""
import argparse
import os
import re
import resource
import shlex
import subprocess
import sys

# The environment systemd gives every service before the unit's own settings.
BASE_PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"


def read_service_section(path):
    """The [Service] settings in order, continuation lines joined, as (key, value) pairs."""
    settings, section, pending = [], None, ""
    with open(path) as unit:
        for raw in unit:
            line = pending + raw.rstrip("\n")
            if line.endswith("\\"):
                pending = line[:-1] + " "
                continue
            pending = ""
            text = line.strip()
            if not text or text[0] in "#;":
                continue
            if text.startswith("["):
                section = text
                continue
            key, _, value = text.partition("=")
            settings.append((section, key.strip(), value.strip()))
    return [(key, value) for section, key, value in settings if section == "[Service]"]


def specifiers(text, instance, state_root):
    table = {"i": instance, "I": instance, "S": state_root, "%": "%"}

    def one(match):
        if match.group(1) not in table:
            raise SystemExit("unit_exec: specifier %%%s is not emulated" % match.group(1))
        return table[match.group(1)]

    return re.sub(r"%(.)", one, text)


def assignments(text):
    """KEY=VALUE words of an Environment= line or an EnvironmentFile= line, quotes removed."""
    found = {}
    for word in shlex.split(text, comments=False, posix=True):
        key, sep, value = word.partition("=")
        if sep:
            found[key] = value
    return found


def environment_file(path):
    found = {}
    with open(path) as lines:
        for line in lines:
            text = line.strip()
            if text and text[0] not in "#;":
                found.update(assignments(text))
    return found


def substitute(words, env):
    out = []
    for word in words:
        whole = re.fullmatch(r"\$([A-Za-z_][A-Za-z0-9_]*)", word)
        if whole:
            out += env.get(whole.group(1), "").split()
            continue
        out.append(re.sub(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}", lambda m: env.get(m.group(1), ""), word))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("unit")
    parser.add_argument("--instance", default="")
    parser.add_argument("--state-root", default="/var/lib")
    parser.add_argument("--path-map", action="append", default=[])
    parser.add_argument("--setenv", action="append", default=[])
    options = parser.parse_args()
    path_map = dict(item.split("=", 1) for item in options.path_map)

    env = {"PATH": BASE_PATH, "LANG": "C.UTF-8"}
    commands = {"ExecStart": [], "ExecStartPost": []}
    service_type, umask, state_dirs, state_mode, nofile = "simple", None, [], 0o755, None
    for key, raw in read_service_section(options.unit):
        value = specifiers(raw, options.instance, options.state_root)
        if key == "Environment":
            env.update(assignments(value))
        elif key == "EnvironmentFile":
            optional = value.startswith("-")
            name = path_map.get(value.lstrip("-"), value.lstrip("-"))
            if os.path.exists(name) or not optional:
                env.update(environment_file(name))
        elif key in commands:
            commands[key].append(value)
        elif key == "Type":
            service_type = value
        elif key == "UMask":
            umask = int(value, 8)
        elif key == "StateDirectory":
            state_dirs += value.split()
        elif key == "StateDirectoryMode":
            state_mode = int(value, 8)
        elif key == "LimitNOFILE":
            nofile = int(value)
    for name, value in (item.split("=", 1) for item in options.setenv):
        env[name] = value
    if state_dirs:
        env["STATE_DIRECTORY"] = ":".join(os.path.join(options.state_root, d) for d in state_dirs)

    lines = [(key, substitute(shlex.split(line), env)) for key in commands for line in commands[key]]
    for folder in state_dirs:
        os.makedirs(os.path.join(options.state_root, folder), mode=state_mode, exist_ok=True)
    if umask is not None:
        os.umask(umask)
    if nofile is not None:
        # systemd may raise the hard limit; a test runner without the privilege goes as far as it may.
        hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
        if hard != resource.RLIM_INFINITY:
            nofile = min(nofile, hard)
        resource.setrlimit(resource.RLIMIT_NOFILE, (nofile, nofile))
    if service_type == "simple":
        if len(lines) != 1:
            raise SystemExit("unit_exec: a simple service has exactly one ExecStart")
        words = lines[0][1]
        os.execve(words[0], words, env)
    for key, words in lines:
        status = subprocess.run(words, env=env).returncode
        if status != 0:
            print("unit_exec: %s failed with status %d: %s" % (key, status, shlex.join(words)), file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
