"""The four hunting areas as the generators see them: tools/areas.json, read once.

The game's own area table (src/progress/AreaTable.cpp) holds the names and stag traits again;
AreaTableTest fails when it and areas.json differ.
"""
import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'areas.json')) as f:
    AREAS = json.load(f)['areas']

BY_LETTER = {a['letter']: a for a in AREAS}
BY_NAME = {a['name']: a for a in AREAS}


def look(area, scene):
    """The area's sky, haze, sunlight, sun disc and clouds in a scene ('hunt' or 'menu'), as SceneLook fields."""
    sky, fog = area['look'], area[scene]
    return {'skyColor': sky['skyColor'], 'fogColor': sky['fogColor'], 'fogStart': fog['fogStart'], 'fogEnd': fog['fogEnd'],
            'sunDirection': sky['sunDirection'], 'sunColor': sky['sunColor'], 'ambientColor': sky['ambientColor'],
            'sunSize': sky['sunSize'], 'cloudCount': sky['cloudCount'], 'cloudColor': sky['cloudColor'], 'cloudSeed': sky['cloudSeed']}
