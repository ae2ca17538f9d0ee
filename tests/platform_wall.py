#!/usr/bin/env python3
"""The wall round src/platform: no file under it includes a game header or spells a game's name.

  tests/platform_wall.py [ROOT]     ROOT: the source tree (default: the one this file is in)
  tests/platform_wall.py --self-test  checks a small tree with a game include and game names
                                      planted under src/platform, and fails unless each is found

A file under src/platform may not
  - include a header of a game folder (progress, hunt, player, menu, classic, game, app), nor
    anything through "..";
  - spell, in double quotes (code or comment), a saved-settings key or value, a component class the
    game registers, or a tag, scene name, template name or object name that content/ uses, unless
    the platform owns the word itself (its own component types and the words in PLATFORM_WORDS).
The game passes such facts down as content fields or settings instead.

Every finding is printed as file:line: what and where the word comes from; the exit status is 1
when there is any.
"""
import glob
import json
import os
import re
import sys

GAME_FOLDERS = ['progress', 'hunt', 'player', 'menu', 'classic', 'game', 'app']

# The saved-settings keys and values, read from the game's header of them when it exists.
KEYS_HEADER = 'src/progress/SavedKeys.h'
# Until then (and for keys it does not hold), the keys the game saves: the two switches and their
# values, each area's unlock keys (src/progress/LevelCatalogue.cpp) and the classic levels' keys.
SAVED_KEYS = (['SoundOn', 'MusicOn', 'True', 'False', 'AllLevelsUp'] +
              [area + 'L' + str(k) for area in 'JDMS' for k in range(2, 7)] +
              ['L' + str(k) for k in range(2, 10)])

# Words the platform owns though content uses them as names too: the parts its built-in clips
# pose, its main camera's tag, and key names.
PLATFORM_WORDS = {'LegFL', 'LegFR', 'LegBL', 'LegBR', 'Head', 'Body', 'Model', 'Neck', 'Tail', 'KneeFL', 'KneeFR', 'KneeBL',
                  'KneeBR', 'MainCamera', 'Escape'}

# Words still spelled under src/platform while their replacement is under way, by file. The check
# fails once a word is no longer there, so that its line here goes too.
PENDING = {}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
QUOTED = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def literals(path):
    with open(path, encoding='utf-8') as f:
        return [m for line in f for m in QUOTED.findall(line)]


def forbidden_words(root):
    """word -> where it comes from, for every game name the platform may not spell."""
    words = {}

    def add(word, why):
        # One-character and numeric names ("A", the hunt scene "1") are too common in code to tell.
        if len(word) > 1 and not word.isdigit():
            words.setdefault(word, why)

    keys_header = os.path.join(root, KEYS_HEADER)
    if os.path.exists(keys_header):
        for word in literals(keys_header):
            add(word, 'a saved-settings key or value (%s)' % KEYS_HEADER)
    for word in SAVED_KEYS:
        add(word, 'a saved-settings key or value')
    registry = os.path.join(root, 'src/game/GameTypes.cpp')
    with open(registry, encoding='utf-8') as f:
        for word in re.findall(r'add<[\w:]+>\("([^"]+)"', f.read()):
            add(word, 'a game component class (src/game/GameTypes.cpp)')

    def walk(node, where):
        if isinstance(node, dict):
            if isinstance(node.get('tag'), str) and node['tag']:
                add(node['tag'], 'a tag in %s' % where)
            if isinstance(node.get('name'), str) and ({'components', 'children', 'tag', 'template'} & node.keys()):
                add(node['name'], 'an object name in %s' % where)
            for value in node.values():
                walk(value, where)
        elif isinstance(node, list):
            for value in node:
                walk(value, where)

    content = os.path.join(root, 'content')
    for path in sorted(glob.glob(os.path.join(content, '**', '*.json'), recursive=True)):
        where = os.path.relpath(path, root)
        with open(path, encoding='utf-8') as f:
            data = json.load(f)
        if os.path.basename(path) == 'scenes.json':
            for scene in data.get('scenes', []):
                add(str(scene.get('name', '')), 'a scene name in %s' % where)
        elif os.path.relpath(path, content) == 'templates.json':
            for name in data.get('templates', {}):
                add(name.strip(), 'a template name in %s' % where)
        else:
            walk(data, where)
    return words


def platform_types(root):
    """The component type names the platform registers itself."""
    names = set()
    for path in glob.glob(os.path.join(root, 'src/platform/**/*.cpp'), recursive=True):
        with open(path, encoding='utf-8') as f:
            names.update(re.findall(r'add<[\w:]+>\("([^"]+)"', f.read()))
    return names


def check(root, pending=None):
    pending = PENDING if pending is None else pending
    problems = []
    words = forbidden_words(root)
    for word in platform_types(root) | PLATFORM_WORDS:
        words.pop(word, None)
    pending_seen = {path: set() for path in pending}
    files = sorted(glob.glob(os.path.join(root, 'src/platform/**/*'), recursive=True))
    for path in files:
        if not path.endswith(('.h', '.hpp', '.cpp', '.inl')):
            continue
        rel = os.path.relpath(path, root)
        with open(path, encoding='utf-8') as f:
            lines = f.read().split('\n')
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if m:
                header = m.group(1)
                top = header.split('/')[0]
                if top in GAME_FOLDERS or '..' in header.split('/'):
                    problems.append('%s:%d: includes "%s", a game header: the platform includes only '
                                    'platform/ headers and libraries' % (rel, number, header))
                continue
            for word in QUOTED.findall(line):
                if word not in words:
                    continue
                if word in pending.get(rel, ()):
                    pending_seen[rel].add(word)
                    continue
                problems.append('%s:%d: spells "%s", %s: the platform knows no game name; let the game '
                                'pass it down as a content field or setting' % (rel, number, word, words[word]))
    for rel, expected in pending.items():
        for word in sorted(expected - pending_seen[rel]):
            problems.append('%s: no longer spells "%s": remove it from PENDING in tests/platform_wall.py'
                            % (rel, word))
    return problems


def self_test():
    """The check finds each planted fault, and only those."""
    import tempfile
    files = {
        'src/game/GameTypes.cpp': 'r.add<Stalker>("Stalker");\n',
        'content/scenes.json': '{"scenes": [{"index": 0, "name": "Field", "file": "scenes/field.json"}]}',
        'content/scenes/field.json': '{"objects": [{"name": "Gate", "tag": "Hero", "components": []},'
                                     ' {"name": "Keeper", "components": [{"type": "Lamp"}]}]}',
        'content/templates.json': '{"templates": {"Arrow ": "templates/arrow.json"}}',
        'src/platform/lamp/LampTypes.cpp': 'registry.add<Lamp>("Lamp");\nregistry.add<Keeper>("Keeper");\n',
        'src/platform/lamp/Lamp.cpp': '\n'.join([
            '#include "platform/lamp/Lamp.h"',        # fine
            '#include "hunt/Stag.h"',                 # 2: a game header
            '#include "../../progress/Levels.h"',     # 3: climbs out
            'auto* hero = findWithTag("Hero");',      # 4: a content tag
            '// the object named "Gate"',             # 5: a content object name, in a comment
            'if (name == "Field") {}',                # 6: a scene name
            'get("SoundOn");',                        # 7: a saved key
            'make("Stalker"); spawn("Arrow");',       # 8: a game class; a template name
            'find("Keeper"); find("Head"); find("1");',  # fine: a platform type, a platform word, a number
        ]),
        'src/platform/lamp/Old.cpp': 'get("MusicOn");\n',
    }
    pending = {'src/platform/lamp/Old.cpp': {'MusicOn', 'True'}}
    expected = [('src/platform/lamp/Lamp.cpp:2:', 'hunt/Stag.h'), ('src/platform/lamp/Lamp.cpp:3:', 'progress'),
                ('src/platform/lamp/Lamp.cpp:4:', '"Hero", a tag'), ('src/platform/lamp/Lamp.cpp:5:', '"Gate", an object'),
                ('src/platform/lamp/Lamp.cpp:6:', '"Field", a scene'), ('src/platform/lamp/Lamp.cpp:7:', '"SoundOn"'),
                ('src/platform/lamp/Lamp.cpp:8:', '"Stalker", a game component'),
                ('src/platform/lamp/Lamp.cpp:8:', '"Arrow", a template'),
                ('src/platform/lamp/Old.cpp:', 'no longer spells "True"')]
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), 'w') as f:
                f.write(text)
        problems = check(root, pending)
    missing = [e for e in expected if not any(p.startswith(e[0]) and e[1] in p for p in problems)]
    extra = [p for p in problems if not any(p.startswith(e[0]) and e[1] in p for e in expected)]
    for e in missing:
        print('self-test: not found: %s ... %s' % e)
    for p in extra:
        print('self-test: found but not planted: %s' % p)
    if missing or extra:
        return 1
    print('platform wall self-test: all %d planted faults found' % len(expected))
    return 0


def main():
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    problems = check(os.path.normpath(root))
    for p in problems:
        print(p)
    if problems:
        print('platform wall: %d problem%s' % (len(problems), '' if len(problems) == 1 else 's'))
        return 1
    print('platform wall: src/platform includes no game header and spells no game name')
    return 0


if __name__ == '__main__':
    sys.exit(main())
